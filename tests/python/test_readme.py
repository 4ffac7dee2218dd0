"""The README's Python example runs and makes its chart."""
import pathlib
import re
import runpy

import matplotlib

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def python_examples():
    section = README.read_text(encoding="utf-8").split("\n## Python", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"```python\n(.*?)```", section, flags=re.DOTALL)


def test_the_readme_example_draws_its_chart(tmp_path, monkeypatch):
    matplotlib.use("Agg")
    examples = python_examples()
    assert len(examples) == 1
    script = tmp_path / "populations.py"
    script.write_text(examples[0], encoding="utf-8")
    monkeypatch.chdir(tmp_path)
    runpy.run_path(str(script), run_name="__main__")
    chart = tmp_path / "populations.png"
    assert chart.read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
