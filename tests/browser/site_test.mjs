// The example family's site in headless Chromium, from disk, at 1280 px and 390 px: a
// visitor follows a letter, a family, a tree, a note, a source and a photo link from the
// front page; every resource loads and no page logs an error; no text page is wider than
// a phone's screen; and axe-core finds no serious or critical problem on one page of each
// kind.
//
// node site_test.mjs KINWEAVE_BINARY EXAMPLES_DIR   (KINWEAVE_SHOTS=DIR keeps screenshots)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumOrSkip, openContext } from './launch.mjs';

const kPhone = 390;

// The options of scripts/run-example.sh: every page kind the program writes.
function writeSite(binary, examples, folder) {
  const photos = path.join(examples, 'photos');
  for (const file of readdirSync(photos)) {
    if (file.endsWith('.jpg')) copyFileSync(path.join(photos, file), path.join(folder, file));
  }
  execFileSync(binary, ['--quiet', '--check', '--notes', '--sources', '--privacy', '--privacy-year',
    '1930', '--stats', '--map-usa', '--map-europe', '--search', '--photos',
    path.join(photos, 'photos.txt'), '--photo-links', '--compact-thumbs', '--program-dir', folder,
    path.join(examples, 'hartwell-family.ged')], { stdio: 'inherit' });
  return path.join(folder, 'kwvout');
}

// Records what goes wrong on any page of the context: failed loads, console errors and
// uncaught exceptions.
function watch(context) {
  const problems = [];
  context.on('requestfailed', (request) => problems.push(`not loaded: ${request.url()}`));
  context.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  context.on('page', (page) => page.on('pageerror', (error) => problems.push(`error: ${error.message}`)));
  return problems;
}

async function inViewport(page, name) {
  return page.evaluate((anchor) => {
    const element = document.getElementById(anchor) || document.getElementsByName(anchor)[0];
    if (!element) return false;
    const box = element.getBoundingClientRect();
    return box.bottom > 0 && box.top < window.innerHeight;
  }, name);
}

// Clicks the first link whose target (and text, when given) matches and waits for the
// page it opens.
async function follow(page, hrefPattern, what, textPattern = /^/) {
  const links = await page.$$eval('a[href]', (anchors) =>
    anchors.map((a) => [a.getAttribute('href'), a.textContent]));
  const [href] = links.find(([h, text]) => hrefPattern.test(h) && textPattern.test(text)) || [];
  assert.ok(href, `${page.url()} has a ${what} link`);
  const target = new URL(href, page.url());
  await Promise.all([page.waitForURL((url) => url.pathname === target.pathname),
    page.click(`a[href="${href}"]`)]);
  return target;
}

async function checkVisit(page, site) {
  await page.goto(pathToFileURL(path.join(site, 'kwvindex.htm')).href);
  // Edward Thomas Hartwell's family section shows notes, sources and photos.
  await follow(page, /^iph\.htm$/, 'letter');
  const family = await follow(page, /^gp\d+\.htm#head\d$/, 'family', /Edward Thomas/);
  assert.ok(await inViewport(page, family.hash.slice(1)), `${family.hash} scrolled into view`);
  const group = page.url();
  for (const [pattern, what] of [[/^tp\d+\.htm/, 'tree'], [/^np\d+\.htm#/, 'note'],
    [/^sp\d+\.htm#/, 'source'], [/^(?!gp|tp|np|sp|ip|kwv)[\w~.-]+\.htm$/, 'photo']]) {
    await page.goto(group);
    const target = await follow(page, pattern, what);
    if (target.hash) {
      assert.ok(await inViewport(page, target.hash.slice(1)), `${what}: ${target.hash} in view`);
    }
  }
}

// One page of each kind; the text pages must fit a phone's width.
function pagesOfEachKind(site) {
  const files = readdirSync(site);
  const first = (pattern) => files.filter((f) => pattern.test(f)).sort()[0];
  const photo = files.find((f) => /\.htm$/.test(f) && !/^(gp|tp|np|sp|ip|kwv|srn|surn|gedstats|statsmap|euromap)/.test(f));
  return [
    ['index', 'kwvindex.htm', true], ['letter', first(/^ip[a-z]\.htm$/), true],
    ['group', 'gp0.htm', true], ['note', 'np1.htm', true], ['source', 'sp1.htm', true],
    ['statistics', 'gedstats.htm', true], ['photo', photo, true],
    ['surname count', 'srncount.htm', true], ['frequent surnames', 'surnfreq.htm', true],
    ['search', 'kwvsearch.htm', true], ['tree', 'tp1.htm', false],
    ['USA map', 'statsmap.htm', false], ['Europe map', 'euromap.htm', false],
  ];
}

async function checkPages(page, site, width, axeSource) {
  const failures = [];
  for (const [kind, file, textPage] of pagesOfEachKind(site)) {
    assert.ok(file, `the example has a ${kind} page`);
    await page.goto(pathToFileURL(path.join(site, file)).href);
    if (process.env.KINWEAVE_SHOTS) {
      await page.screenshot({ path: path.join(process.env.KINWEAVE_SHOTS, `${file.replace(/\.htm$/, '')}-${width}.png`), fullPage: true });
    }
    if (width === kPhone && textPage) {
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      if (wide > width) failures.push(`${kind} page ${file} is ${wide} px wide at ${width} px`);
    }
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`));
    for (const v of violations) failures.push(`${kind} page ${file} at ${width} px: ${v}`);
  }
  return failures;
}

async function main() {
  const chromium = await chromiumOrSkip();
  const [binary, examples] = process.argv.slice(2);
  assert.ok(binary && examples, 'usage: node site_test.mjs KINWEAVE_BINARY EXAMPLES_DIR');
  let axeSource;
  try {
    axeSource = createRequire(import.meta.url)('axe-core').source;
  } catch {
    console.log('SKIPPED: axe-core is not installed (scripts/install-deps.sh installs it)');
    process.exit(77);
  }
  const folder = mkdtempSync(path.join(tmpdir(), 'kinweave-site-'));
  try {
    const site = writeSite(binary, examples, folder);
    const failures = [];
    for (const width of [1280, kPhone]) {
      const browser = await openContext(chromium, { width });
      try {
        const problems = watch(browser.context);
        const page = await browser.context.newPage();
        await checkVisit(page, site);
        failures.push(...await checkPages(page, site, width, axeSource));
        failures.push(...problems.map((p) => `${width} px: ${p}`));
      } finally {
        await browser.close();
      }
    }
    assert.deepEqual(failures, []);
    console.log('example site: all checks passed at 1280 px and 390 px');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();
