// The assembled site as a static host receives it: every name the page gives is a file there,
// the compressed copies are the files themselves, and the headers files cache and guard them.
// Usage: node tests/web/site-test.mjs SITE_DIR
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { ALWAYS_CHECKED, IMMUTABLE, REVALIDATE, assembleSite } from '../../cmake/assemble-site.mjs';
import { parseHeaderRules } from '../../scripts/web-server.mjs';

const site = process.argv[2];
const files = (folder) =>
  readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [relative(site, path)];
  });
const siteFiles = files(site);
const read = (path) => readFileSync(join(site, path), 'utf8');

test('every file the page, its script, manifest and worker name is in the site, by its hashed name', () => {
  const named = [];
  for (const path of ['index.html', 'manifest.webmanifest', 'sw.js', siteFiles.find((p) => /^app\.\w+\.js$/.test(p))]) {
    const text = read(path);
    assert.doesNotMatch(text, /@[\w/.-]+@/, `${path} keeps a name to link`);
    named.push(...[...text.matchAll(/["']\.?\/?([\w/-]+\.[0-9a-f]{12}\.\w+)["']/g)].map(([, name]) => name));
  }
  assert.ok(
    named.some((name) => name.endsWith('.wasm')),
    'the program is named',
  );
  for (const name of named) assert.ok(siteFiles.includes(name), `${name} is named but missing`);
});

test('each compressed copy is its file, and pictures have none', () => {
  const copies = siteFiles.filter((path) => /\.(gz|br)$/.test(path));
  assert.ok(copies.length > 0);
  for (const copy of copies) {
    const plain = readFileSync(join(site, copy.slice(0, -3)));
    const unpacked = (copy.endsWith('.gz') ? gunzipSync : brotliDecompressSync)(readFileSync(join(site, copy)));
    assert.ok(unpacked.equals(plain), `${copy} is not its file`);
  }
  assert.deepEqual(
    copies.filter((path) => path.includes('.png')),
    [],
  );
});

test('the headers file keeps each hashed file for a year and checks the page, manifest and worker again', () => {
  const rules = parseHeaderRules(read('_headers'));
  const cacheOf = (path) => rules.find(({ pattern }) => pattern === path)?.headers['Cache-Control'];
  for (const path of ['/', ...ALWAYS_CHECKED.map((name) => `/${name}`)]) assert.equal(cacheOf(path), REVALIDATE, path);
  for (const path of siteFiles.filter((name) => /\.[0-9a-f]{12}\.\w+$/.test(name)))
    assert.equal(cacheOf(`/${path}`), IMMUTABLE, path);
  const policy = rules.find(({ pattern }) => pattern === '/*').headers['Content-Security-Policy'];
  assert.match(policy, /default-src 'none'/);
  assert.match(
    read('.htaccess'),
    new RegExp(`Content-Security-Policy "${policy.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}"`),
  );
});

test('a name the site does not hold stops the build', () => {
  const folder = mkdtempSync(join(tmpdir(), 'velmora-assemble-'));
  const source = join(folder, 'web');
  const parts = ['program', 'packed', 'packed/fonts', 'icons'].map((part) => join(folder, part));
  for (const part of [source, ...parts]) mkdirSync(part, { recursive: true });
  for (const name of ['velmora.js', 'velmora.wasm']) writeFileSync(join(folder, 'program', name), name);
  for (const name of ['app-settings.json', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf'])
    writeFileSync(join(folder, 'packed', name), name);
  for (const name of ['icon-32.png', 'icon-192.png', 'icon-512.png']) writeFileSync(join(folder, 'icons', name), name);
  writeFileSync(join(source, 'app.js'), "fetch('@velmora.wasm@');");
  writeFileSync(join(source, 'mirror.js'), '');
  writeFileSync(join(source, 'index.html'), '<script src="@missing.js@"></script>');
  const paths = { source, program: parts[0], packed: parts[1], icons: parts[3], site: join(folder, 'site') };
  assert.throws(() => assembleSite(paths), /index.html names missing.js/);
  assert.ok(!existsSync(join(paths.site, 'index.html')));
  rmSync(folder, { recursive: true });
});
