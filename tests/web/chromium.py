"""Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe): no
WebSocket library and no npm package needed. One browser per test run; each page a target of its
own. The browser's profile is a fresh temporary folder and nothing reaches the network."""
import base64
import fcntl
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import time

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")


class ProtocolError(RuntimeError):
    pass


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="nerim-chromium-")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        # The browser reads commands on fd 3 and writes answers on fd 4. Run from a shell with no
        # other files open, the pipes themselves get fds 3 to 6: moved above them first, so that
        # neither is overwritten nor left closing on exec.
        def child_fds():
            read, write = (fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser_read,
                                                                          from_browser_write))
            os.dup2(read, 3)
            os.dup2(write, 4)
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-extensions", "--mute-audio", "--hide-scrollbars",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows", "--window-size=1280,900",
             "--user-data-dir=" + self.profile, "--remote-debugging-pipe", "about:blank"],
            preexec_fn=child_fds, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.writer = os.fdopen(to_browser_write, "wb", buffering=0)
        self.reader = os.fdopen(from_browser_read, "rb", buffering=0)
        self.buffer = b""
        self.ids = itertools.count(1)
        self.events = []

    def close(self):
        try:
            self.send("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = self.reader.read(1 << 16)
            if not chunk:
                raise ProtocolError("the browser went away")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None):
        number = next(self.ids)
        command = {"id": number, "method": method, "params": params or {}}
        if session:
            command["sessionId"] = session
        self.writer.write(json.dumps(command).encode() + b"\0")
        while True:
            message = self._read_message()
            if message.get("id") == number:
                if "error" in message:
                    raise ProtocolError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def pump(self):
        """Reads the events that arrived meanwhile (with a trivial round trip)."""
        self.send("Browser.getVersion")

    def new_page(self, first_visit=False):
        """A page; on a first visit in a profile of its own, as a new user's browser has kept
        nothing of the site: no cache, no service worker."""
        context = self.send("Target.createBrowserContext")["browserContextId"] if first_visit else None
        target = self.send("Target.createTarget", {"url": "about:blank",
                                                   **({"browserContextId": context} if context else {})})
        session = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})
        return Page(self, target["targetId"], session["sessionId"], context)


class Page:
    def __init__(self, browser, target, session, context=None):
        self.browser, self.target, self.session, self.context = browser, target, session, context
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Network.enable")

    def send(self, method, params=None):
        return self.browser.send(method, params, self.session)

    def requests(self):
        """The addresses this page has requested so far."""
        self.browser.pump()
        return [e["params"]["request"]["url"] for e in self.browser.events
                if e.get("sessionId") == self.session and e.get("method") == "Network.requestWillBeSent"]

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def next_frame(self):
        """Returns once the browser has begun its next frame: what the page hands its canvases is
        put on them at a frame, and is on them then, as on the screen."""
        self.evaluate("new Promise(done => requestAnimationFrame(() => done(true)))",
                      await_promise=True)

    def wait_for(self, expression, timeout=20.0, what=None):
        """Polls until the expression is truthy."""
        end = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(f"Boolean({expression})")
            except ProtocolError as error:
                # A page that is loading anew has no context to evaluate in for a moment.
                if "navigated" not in str(error) and "context" not in str(error):
                    raise
                value = False
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError(f"waited {timeout} s in vain for {what or expression}")
            time.sleep(0.05)

    def key(self, key, code=None, key_code=0, text=None):
        """Presses and releases one key, as the keyboard would."""
        base = {"key": key, "code": code or key, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code}
        down = dict(base, type="keyDown" if text is None else "keyDown")
        if text is not None:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def capture(self, clip=None):
        """A screenshot as PNG bytes, of the clip (x, y, width, height in CSS pixels) or all."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(zip(("x", "y", "width", "height"), clip), scale=1)
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(self.capture())

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})
        if self.context:
            self.browser.send("Target.disposeBrowserContext", {"browserContextId": self.context})
