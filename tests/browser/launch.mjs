// Starts Debian's headless Chromium for the browser tests through playwright-core, with
// a fresh profile each time, and says why it cannot when something is missing.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const chromiumPath = process.env.KINWEAVE_CHROMIUM || '/usr/bin/chromium';

const kArgs = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Exit status that ctest counts as a skipped test.
export const kSkipped = 77;

// Loads playwright-core, or ends the process as skipped when it or Chromium is missing.
export async function chromiumOrSkip() {
  if (!existsSync(chromiumPath)) skip(`no Chromium at ${chromiumPath}`);
  try {
    return (await import('playwright-core')).chromium;
  } catch {
    skip('playwright-core is not installed (scripts/install-deps.sh installs it)');
  }
}

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(kSkipped);
}

// A browser context of the given viewport width on a fresh profile; close() removes it.
export async function openContext(chromium, { width, height = 900, javaScriptEnabled = true }) {
  const profile = mkdtempSync(path.join(tmpdir(), 'kinweave-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: kArgs,
    viewport: { width, height },
    javaScriptEnabled,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
