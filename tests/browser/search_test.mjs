// The search page in headless Chromium, from disk, at 1280 px and 390 px: typed queries
// list the right people (accents, word order, parts of names, years, the 200-row limit),
// hostile names stay text, results lead to their family section and tree cell, and the
// page without script points to the index. Prints the time of one keystroke's search.
//
// node search_test.mjs KINWEAVE_BINARY   (KINWEAVE_SHOTS=DIR keeps screenshots there)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumOrSkip, openContext } from './launch.mjs';

const kHostile = ['<img src=x onerror="window.pwned=1">', 'Quote"s & \'apos\' <script>x()',
  'Line\u2028Para\u2029'];
const kMany = 230;

function person(id, name, born, died, place, links = []) {
  const lines = [`0 @I${id}@ INDI`, `1 NAME ${name}`];
  if (born) lines.push('1 BIRT', `2 DATE ${born}`, ...(place ? [`2 PLAC ${place}`] : []));
  if (died) lines.push('1 DEAT', `2 DATE ${died}`);
  return lines.concat(links).join('\n');
}

function familyGedcom() {
  const people = [
    person(1, 'Émile /Brontë/', '1820', '1855', 'Haworth, Yorkshire, England', ['1 FAMS @F1@']),
    person(2, 'Ann /Øster/', '1825', '1890', '', ['1 FAMS @F1@']),
    person(3, 'Kid /Brontë/', '1990', '', 'Leeds, Yorkshire, England', ['1 FAMC @F1@']),
    person(4, 'Hans /Oster/', '1900', '1970', 'Bremen, Germany'),
    person(5, 'John /Smith/', '1867', '1930', 'Boston, Massachusetts'),
    person(6, 'John /Smith/', '1870', '', ''),
    ...kHostile.map((name, i) => person(7 + i, `${name} /Hostile/`, '1850', '', '')),
  ];
  for (let i = 0; i < kMany; i++) people.push(person(100 + i, 'Many /Person/', `${1700 + i}`, '', ''));
  return ['0 HEAD', '1 CHAR UTF-8', ...people, '0 @F1@ FAM', '1 HUSB @I1@', '1 WIFE @I2@',
    '1 CHIL @I3@', '0 TRLR', ''].join('\n');
}

function writeSite(binary, folder) {
  const ged = path.join(folder, 'search-family.ged');
  writeFileSync(ged, familyGedcom());
  execFileSync(binary, ['--quiet', '--check', '--search', '--privacy', '--privacy-year', '1930',
    '--first', 'Kid', '--last', 'Brontë', '--program-dir', folder, ged], { stdio: 'inherit' });
  return pathToFileURL(path.join(folder, 'kwvout', 'kwvsearch.htm')).href;
}

// Types a query as a visitor does and returns the rows: [name, years, place, tree link].
async function search(page, query) {
  await page.fill('#kwvq', '');
  await page.type('#kwvq', query);
  return page.$$eval('#kwvrows tr', (rows) => rows.map((tr) => [...tr.cells].map((td) => td.textContent)));
}

async function inViewport(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element) return false;
    const box = element.getBoundingClientRect();
    return box.top >= -1 && box.top < window.innerHeight;
  }, selector);
}

async function checkQueries(page) {
  const names = (rows) => rows.map((row) => row[0]);
  const bronte = await search(page, 'bronte');
  assert.deepEqual(names(bronte), ['Émile Brontë', 'Kid Brontë']);
  assert.deepEqual(bronte[0].slice(1, 4), ['1820 – 1855', 'Haworth, Yorkshire, England', 'Tree']);
  assert.deepEqual(bronte[1].slice(1, 4), ['b. Private', '', 'Tree'], 'the living son is masked');
  assert.deepEqual(names(await search(page, 'ØSTER')).sort(), ['Ann Øster', 'Hans Oster']);
  assert.deepEqual(names(await search(page, 'ster ann')), ['Ann Øster']);
  assert.deepEqual(await search(page, '1867 smith'), [['John Smith', '1867 – 1930', 'Boston, Massachusetts', '']]);
  assert.equal((await search(page, 'john smith')).length, 2);
  assert.equal((await search(page, 'nobody here')).length, 0);

  const many = await search(page, 'person many');
  assert.equal(many.length, 200);
  assert.match(await page.textContent('#kwvcount'), /200 of 230 .*30 more match/);

  const hostile = await search(page, 'hostile');
  assert.deepEqual(names(hostile).sort(), kHostile.map((name) => `${name} Hostile`).sort());
  assert.equal(await page.$$eval('#kwvrows img, #kwvrows script', (found) => found.length), 0);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
}

// A result's name leads to the family section and its tree link to the tree cell.
async function checkLinks(page, searchUrl) {
  await search(page, 'émile');
  await Promise.all([page.waitForURL(/gp0\.htm#head1$/), page.click('#kwvrows tr a')]);
  assert.ok(await inViewport(page, '#head1'), 'the family section is in view');
  await page.goto(searchUrl);
  await search(page, 'emile bronte');
  await Promise.all([page.waitForURL(/tp1\.htm#ahn2treeanchor$/), page.click('text=Tree')]);
  assert.ok(await inViewport(page, 'a[name="ahn2treeanchor"]'), 'the tree cell is in view');
}

// The time one keystroke's search takes, as the page's input handler runs it.
async function keystrokeTime(page) {
  return page.evaluate(() => {
    const box = document.getElementById('kwvq');
    let slowest = 0;
    for (const query of ['s', 'sm', 'smi', 'smit', 'smith', 'smith 1', 'smith 18']) {
      box.value = query;
      const start = performance.now();
      box.dispatchEvent(new Event('input'));
      slowest = Math.max(slowest, performance.now() - start);
    }
    return slowest;
  });
}

async function main() {
  const chromium = await chromiumOrSkip();
  const binary = process.argv[2];
  assert.ok(binary, 'usage: node search_test.mjs KINWEAVE_BINARY');
  const folder = mkdtempSync(path.join(tmpdir(), 'kinweave-search-'));
  try {
    const searchUrl = writeSite(binary, folder);
    for (const width of [1280, 390]) {
      const browser = await openContext(chromium, { width });
      try {
        const page = await browser.context.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.goto(searchUrl);
        assert.ok(await page.isHidden('#kwvnoscript'), 'the note for browsers without script');
        await checkQueries(page);
        if (process.env.KINWEAVE_SHOTS) {
          await search(page, 'bronte');
          await page.screenshot({ path: path.join(process.env.KINWEAVE_SHOTS, `search-${width}.png`), fullPage: true });
        }
        console.log(`${width} px: slowest keystroke search ${(await keystrokeTime(page)).toFixed(2)} ms`);
        await checkLinks(page, searchUrl);
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    }
    const noScript = await openContext(chromium, { width: 390, javaScriptEnabled: false });
    try {
      const page = await noScript.context.newPage();
      await page.goto(searchUrl);
      assert.ok(await page.isVisible('text=The search needs script'));
      assert.equal(await page.getAttribute('#kwvnoscript a', 'href'), 'kwvindex.htm');
    } finally {
      await noScript.close();
    }
    console.log('search page: all checks passed');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();
