#!/usr/bin/python3
"""The page in headless Chromium: a text judged on every keystroke, its stored
value, the other representations, and the angle units; a screenshot is saved.

    browser_test.py BUILD_DIR [SCREENSHOT]

BUILD_DIR holds web/ and package/ (build/wasm). The page is served from there
by a server on 127.0.0.1 at a port the system picks, stopped at the end."""

import functools
import http.server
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
    def __init__(self, driver):
        self.driver = driver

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

    def type_text(self, text, state):
        """Types the text key by key (the field is judged on each) and waits for the state."""
        self.fill("text", text)
        self.wait_for(lambda: self.state()[0] == state, f"{text!r} should be {state}, is {self.state()}")


def run(page, url, screenshot):
    failures = []

    def expect(actual, expected, what):
        if actual != expected:
            failures.append(f"{what}: {actual!r}, expected {expected!r}")

    page.driver.get(url)
    page.wait_for(lambda: page.driver.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true",
                  "the page loads the library")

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

    # Readable at 200 % zoom: at half the width nothing scrolls sideways.
    page.driver.set_window_size(500, 1300)
    overflow = page.driver.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
    if overflow > 0:
        failures.append(f"at half the width the page scrolls sideways by {overflow} px")
    page.driver.set_window_size(1000, 1300)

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
        failures = run(Page(driver), url, screenshot)
        errors = [entry["message"] for entry in driver.get_log("browser") if entry.get("level") == "SEVERE"]
        failures += [f"browser console: {message}" for message in errors]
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
