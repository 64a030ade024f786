"""The reader as a screen reader finds it: the running reader in the accessibility tree (AT-SPI,
through pyatspi), its page's text holding the lesson's first sentence, the next lesson's after
Right is pressed as a person presses it, the window named after the lesson, the tool buttons
named. Runs under tests/e2e/accessibility-session, which brings the display and the buses.

Usage: screen_reader.py VERSEWELL SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

checks = 0
failures = []


def check(ok, what):
    global checks
    checks += 1
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)
    return ok


def source_lines(source, lesson):
    path = os.path.join(source, "book", "lesson-%02d.txt" % lesson)
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def first_sentence(source, lesson):
    """The first paragraph of plain text, its lines joined by one space, up to its first stop."""
    paragraph = []
    skipping = False
    for line in source_lines(source, lesson):
        if not line:
            if paragraph:
                break
            skipping = False
            continue
        if skipping or (not paragraph and line.startswith("[")):
            skipping = True
            continue
        paragraph.append(line)
    text = " ".join(paragraph)
    return text[: text.index(".") + 1]


def title(source, lesson):
    return source_lines(source, lesson)[0].replace("[title]", "").strip()


def wait_for(what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def find_reader():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "versewell":
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def page_of(app):
    for node in descendants(app):
        if node.getRole() == pyatspi.ROLE_TEXT:
            return node
    return None


def page_text(page):
    text = page.queryText()
    return text.getText(0, text.characterCount)


def main():
    reader, source = sys.argv[1], sys.argv[2]
    config = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(os.path.join(config, "quillmere"), exist_ok=True)
    with open(os.path.join(config, "quillmere", "versewell.ini"), "w") as f:
        f.write("[General]\nLesson=dword:00000001\nFlags=dword:d1140044\nFontName=David CLM\n")
    log = tempfile.TemporaryFile()
    process = subprocess.Popen([reader], stdout=subprocess.DEVNULL, stderr=log)
    try:
        app = wait_for(find_reader)
        if not check(app is not None, "the reader is in the accessibility tree"):
            return
        page = wait_for(lambda: page_of(app))
        if not check(page is not None, "its page is an object of the text role"):
            return
        frame = app[0]
        check(frame.name == title(source, 1) + " \u2013 Versewell",
              "the window is named after the lesson: %r" % frame.name)
        text = page_text(page)
        check(first_sentence(source, 1) in text,
              "the page's text holds lesson 1's first sentence")
        caret = page.queryText().caretOffset
        line = page.queryText().getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
        check(line[0].strip() == title(source, 1),
              "the caret's line is the page's top line, the title: %r" % line[0])

        buttons = [b for b in descendants(frame)
                   if b.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and b.getState().contains(pyatspi.STATE_SHOWING)]
        names = [b.name for b in buttons]
        check(len(buttons) >= 9 and all(names), "every tool button has a name: %r" % names)
        check("Next Article" in names and "Choose Font" in names,
              "the tool buttons are named by their tips")

        # Right, as a person presses it: to the focused window.
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Versewell$"],
                                capture_output=True, text=True).stdout.split()
        if not check(len(window) == 1, "the reader's window is on the display"):
            return
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=False)
        subprocess.run(["xdotool", "key", "Right"], check=False)
        second = first_sentence(source, 2)
        moved = wait_for(lambda: second in page_text(page), 10)
        check(bool(moved), "after Right the page's text holds lesson 2's first sentence")
        check(first_sentence(source, 1) not in page_text(page), "and no more lesson 1's")
        check(wait_for(lambda: frame.name.startswith(title(source, 2)), 5),
              "the window's name follows: %r" % frame.name)
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
        if failures:
            log.seek(0)
            sys.stderr.write(log.read().decode(errors="replace"))
    print("%d passed, %d failed" % (checks - len(failures), len(failures)))



if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
