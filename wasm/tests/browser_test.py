#!/usr/bin/python3
"""The page in headless Chromium: what it shows on opening, a text judged on
every keystroke, its stored value, the other representations, and the angle
units; its layout at 400 and 1280 px; opened from a file, how to serve it. A
screenshot is saved.

    browser_test.py BUILD_DIR [SCREENSHOT]

BUILD_DIR holds web/ and package/ (build/wasm). The page is served from there
by a server on 127.0.0.1 at a port the system picks, stopped at the end."""

import functools
import http.server
import pathlib
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

TIMEOUT = 20  # seconds for any one wait


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def start_server(root):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--lang=en-US", "--window-size=1000,1300",
                 f"--user-data-dir={profile}"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(TIMEOUT)
    driver.set_script_timeout(TIMEOUT)
    return driver


class Page:
    def __init__(self, driver, root):
        self.driver = driver
        self.root = root

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def choose(self, select_id, value):
        Select(self.element(select_id)).select_by_value(value)

    def fill(self, element_id, text):
        field = self.element(element_id)
        field.clear()
        field.send_keys(text)

    def wait_for(self, condition, what):
        WebDriverWait(self.driver, TIMEOUT).until(lambda _: condition(), message=what)

    def state(self):
        status = self.element("state")
        return status.get_attribute("data-state"), status.get_attribute("data-position")

    def other(self, representation):
        cells = self.driver.find_elements(By.CSS_SELECTOR, f'#others tr[data-representation="{representation}"] td')
        return cells[1].text if len(cells) > 1 else None

    def layout_problems(self):
        """At the window's width: fields past the margin, and words (numbers,
        texts, headings) broken across lines."""
        return self.driver.execute_script(LAYOUT_CHECK)

    def type_text(self, text, state):
        """Types the text key by key (the field is judged on each) and waits for the state."""
        self.fill("text", text)
        self.wait_for(lambda: self.state()[0] == state, f"{text!r} should be {state}, is {self.state()}")


LAYOUT_CHECK = """
const problems = [];
const width = document.documentElement.clientWidth;
const overflow = document.documentElement.scrollWidth - width;
if (overflow > 0) problems.push(`the page scrolls sideways by ${overflow} px`);
const name = (e) => e.id ? `#${e.id}` : `${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 30)}"`;
for (const element of document.querySelectorAll('input, select, table, tr, td, h1, h2, p, label, output')) {
  const box = element.getBoundingClientRect();
  if (box.width > 0 && (box.left < -0.5 || box.right > width + 0.5)) {
    problems.push(`${name(element)} passes the margin: ${Math.round(box.left)} to ${Math.round(box.right)} of ${width}`);
  }
}
// Every run of characters without a space lies on one line.
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const parent = node.parentElement;
  if (!parent.closest('h1, h2, td, th, output, #state, .note, label') || parent.closest('select, [hidden]')) continue;
  for (const match of node.textContent.matchAll(/\\S+/g)) {
    const range = document.createRange();
    range.setStart(node, match.index);
    range.setEnd(node, match.index + match[0].length);
    const lines = new Set(Array.from(range.getClientRects()).filter((r) => r.width > 0).map((r) => Math.round(r.top)));
    if (lines.size > 1) problems.push(`"${match[0]}" in ${name(parent)} is broken across lines`);
  }
}
return problems;
"""


def severe_console_messages(driver):
    return [f"browser console: {entry['message']}" for entry in driver.get_log("browser")
            if entry.get("level") == "SEVERE"]


def run(page, url, screenshot):
    failures = []

    def expect(actual, expected, what):
        if actual != expected:
            failures.append(f"{what}: {actual!r}, expected {expected!r}")

    page.driver.get(url)
    page.wait_for(lambda: page.driver.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true",
                  "the page loads the library")

    # It opens on the README's example, with a text and a stored value shown.
    expect(page.element("quantity").get_attribute("value"), "length", "the quantity on opening")
    expect(page.element("representation").get_attribute("value"), "fractional-inch", "the representation on opening")
    expect(page.element("precision").get_attribute("value"), "16", "sixteenths on opening")
    expect(page.state()[0], "complete", "the example text on opening")
    expect(page.element("value").text, "1689.1 mm", "the stored value on opening")
    expect(page.other("decimal-inch"), '5\'-6.50"', "the other representations on opening")
    cells = page.driver.find_elements(By.CSS_SELECTOR, '#displays tr[data-representation="metric"] td')
    expect([c.text for c in cells], ["metric", "1689.10", "1689.10 mm"], "the stored value's displays on opening")
    expect(page.element("precision-note").text, "The denominator of the fraction: 16 shows inches to 1/16.",
           "what precision means for feet and inches")
    expect(page.element("factor-note").text, "Millimetres in one inch: 25.4; the texts are feet and inches.",
           "what factor means for feet and inches")
    expect(page.element("served-note").is_displayed(), False, "no note on serving when served")

    # Usable on a phone and on a wide screen.
    for width in (400, 1280):
        page.driver.set_window_size(width, 1300)
        page.wait_for(lambda: page.driver.execute_script("return window.innerWidth;") <= width, f"{width} px")
        failures += [f"at {width} px: {problem}" for problem in page.layout_problems()]
    page.driver.set_window_size(1000, 1300)

    page.choose("quantity", "length")
    page.choose("representation", "fractional-inch")
    page.fill("precision", "16")

    # An unfinished text is not refused: its position is its end.
    page.type_text("5' 6 1/", "incomplete")
    expect(page.state()[1], "7", "an unfinished text is marked at its end")

    page.type_text('5\' 6 1/2"', "complete")
    expect(page.element("value").text, "1689.1 mm", "the stored value")
    expect(page.other("decimal-inch"), '5\'-6.50"', "decimal inches")
    expect(page.other("fractional-inch"), '5\'-6 1/2"', "the chosen representation")

    # The field takes entries: other units and arithmetic.
    page.type_text("1 ft + 150 mm", "complete")
    expect(page.element("value").text, "454.8 mm", "the stored value of an entry")

    page.type_text("12 im", "invalid")
    expect(page.state()[1], "3", "a word that is no unit word is marked where it begins")
    expect(page.element("value").text, "", "no stored value for a refused text")
    if not page.element("state").text.startswith("Invalid"):
        failures.append(f"the state is written out: {page.element('state').text!r}")

    page.choose("quantity", "angle")
    page.choose("representation", "dms")
    page.fill("precision", "3600")
    expect(page.element("precision-note").text.startswith("Steps per degree: 60 shows minutes, 3600 seconds"), True,
           "what precision means for degrees, minutes and seconds")
    expect(page.element("factor-note").text.startswith("Display units in a full turn: 360"), True,
           "what factor means for angles")
    page.type_text("12°30'45\"", "complete")
    expect(page.element("value").text, "12.5125 °", "degrees")
    expect(page.other("degree"), "12.51", "decimal degrees")

    # A stored value shown in every representation.
    page.fill("stored", "12.5125")
    page.wait_for(lambda: page.driver.find_elements(By.CSS_SELECTOR, '#displays tr[data-representation="dms"]'),
                  "the displays of a stored value")
    cells = page.driver.find_elements(By.CSS_SELECTOR, '#displays tr[data-representation="dms"] td')
    expect(cells[1].text, "12°30'45\"", "the display of the stored value")

    # The page's locale (--lang=en-US) for the regional settings, when asked.
    page.choose("quantity", "length")
    page.element("regional").click()
    page.fill("stored", "1689.1")
    page.wait_for(lambda: page.driver.find_elements(By.CSS_SELECTOR, '#displays tr[data-representation="metric"]'),
                  "the displays of a stored value")
    cells = page.driver.find_elements(By.CSS_SELECTOR, '#displays tr[data-representation="metric"] td')
    expect(cells[1].text, "1,689.10", "grouping from Intl.NumberFormat")
    expect(page.element("locale").text, "en-US", "the locale named on the page")

    failures += severe_console_messages(page.driver)
    # Opened from a file, where the browser does not load the WebAssembly: it says how to serve it.
    page.driver.get(pathlib.Path(page.root, "web", "index.html").resolve().as_uri())
    page.wait_for(lambda: page.element("served-note").is_displayed(), "the note on serving the page")
    if "python3 -m http.server" not in page.element("served-note").text:
        failures.append(f"the note names the serving command: {page.element('served-note').text!r}")

    page.driver.get_log("browser")  # the failed loads from the file are expected

    # The README's picture: the page as it opens.
    page.driver.get(url)
    page.wait_for(lambda: page.driver.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true",
                  "the page loads the library again")
    page.driver.save_screenshot(screenshot)
    return failures


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    root = sys.argv[1]
    screenshot = sys.argv[2] if len(sys.argv) == 3 else f"{root}/browser-test.png"
    server = start_server(root)
    profile = tempfile.mkdtemp(prefix="pimunits-chromium-")
    driver = None
    try:
        driver = start_browser(profile)
        url = f"http://127.0.0.1:{server.server_address[1]}/web/index.html"
        failures = run(Page(driver, root), url, screenshot)
        failures += severe_console_messages(driver)
    finally:
        if driver is not None:
            driver.quit()
        server.shutdown()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in failures:
        print(f"FAIL {failure}")
    print(f"screenshot: {screenshot}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
