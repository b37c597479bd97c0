// Screenshots of site pages in headless Chromium at laptop and phone width, for looking at
// the site by eye: node screenshots.mjs OUT_DIR PAGE.htm...  (one PNG per page and width;
// a page may carry a #fragment, and the shot is taken where the browser opens it).
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumOrSkip, openContext } from './launch.mjs';

const kWidths = [1280, 390];

async function main() {
  const [outDir, ...pages] = process.argv.slice(2);
  if (!outDir || pages.length === 0) throw new Error('usage: node screenshots.mjs OUT_DIR PAGE.htm...');
  mkdirSync(outDir, { recursive: true });
  const chromium = await chromiumOrSkip();
  for (const width of kWidths) {
    const browser = await openContext(chromium, { width, height: width > 400 ? 900 : 844 });
    try {
      const page = await browser.context.newPage();
      for (const file of pages) {
        const [name, fragment] = file.split('#');
        const url = pathToFileURL(path.resolve(name)).href + (fragment ? `#${fragment}` : '');
        await page.goto(url);
        const base = path.basename(name).replace(/\.[^.]*$/, '');
        const shot = path.join(outDir, `${base}${fragment ? '-' + fragment : ''}-${width}.png`);
        await page.screenshot({ path: shot, fullPage: !fragment });
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        console.log(`${shot}  (content ${wide} px wide)`);
      }
    } finally {
      await browser.close();
    }
  }
}

await main();
