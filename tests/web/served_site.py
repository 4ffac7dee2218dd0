"""The built site served on a free port of this machine for the length of a test run, the way
python3 -m http.server would serve it."""
import functools
import http.server
import threading


class _Quiet(http.server.SimpleHTTPRequestHandler):
    pages = {}

    def log_message(self, *_):
        pass

    def do_GET(self):
        page = self.pages.get(self.path)
        if page is None:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)


class Site:
    def __init__(self, folder, pages=None):
        """pages: further pages at these paths, as bytes, such as a course page around the site."""
        handler = functools.partial(type("Handler", (_Quiet,), {"pages": pages or {}}),
                                    directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"

    def url(self, query=""):
        return f"{self.origin}/index.html" + (f"?{query}" if query else "")

    def close(self):
        self.server.shutdown()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
