// Times the search page of a site already written: how long one keystroke's search takes
// in headless Chromium, typing a few queries letter by letter, and how long the page takes
// to read its data. A figure to report, not a test: nothing is asserted.
//
// node search_timing.mjs SITE_FOLDER   (the kwvout folder of a run with --search)
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumOrSkip, openContext } from './launch.mjs';

const kQueries = ['smith 1867', 'anna maria', 'ohio', 'zz'];

const chromium = await chromiumOrSkip();
const site = process.argv[2];
if (!site) throw new Error('usage: node search_timing.mjs SITE_FOLDER');
const browser = await openContext(chromium, { width: 1280 });
try {
  const page = await browser.context.newPage();
  const started = Date.now();
  await page.goto(pathToFileURL(path.join(site, 'kwvsearch.htm')).href);
  console.log(`page and data loaded: ${Date.now() - started} ms`);
  const times = await page.evaluate((queries) => {
    const box = document.getElementById('kwvq');
    const all = [];
    for (const query of queries) {
      for (let n = 1; n <= query.length; n++) {
        box.value = query.slice(0, n);
        const start = performance.now();
        box.dispatchEvent(new Event('input'));
        all.push(performance.now() - start);
      }
    }
    return all.sort((a, b) => a - b);
  }, kQueries);
  const median = times[Math.floor(times.length / 2)];
  console.log(`keystroke search over ${times.length} keystrokes: median ${median.toFixed(1)} ms, ` +
              `slowest ${times[times.length - 1].toFixed(1)} ms`);
} finally {
  await browser.close();
}
