// The project's server on a small site of its own: which copy it sends for which Accept-Encoding,
// the headers the site's _headers file gives, 304s, and what it refuses to serve.
// Usage: node --test tests/web/web-server-test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { acceptedCodings, serve } from '../../scripts/web-server.mjs';

const folder = mkdtempSync(join(tmpdir(), 'velmora-server-'));
const site = join(folder, 'site');
let server;

before(async () => {
  mkdirSync(join(site, 'fonts'), { recursive: true });
  writeFileSync(join(site, 'index.html'), 'plain page');
  writeFileSync(join(site, 'index.html.gz'), 'gzip page');
  writeFileSync(join(site, 'index.html.br'), 'brotli page');
  writeFileSync(join(site, 'game.0123456789ab.wasm'), 'program');
  writeFileSync(join(site, 'game.0123456789ab.wasm.gz'), 'gzip program');
  writeFileSync(join(site, 'fonts', 'face.ttf'), 'face');
  writeFileSync(
    join(site, '_headers'),
    [
      '# comment',
      '/*',
      '  X-Everywhere: yes',
      '/',
      '  Cache-Control: no-cache',
      '/game.0123456789ab.wasm',
      '  Cache-Control: immutable',
      '/fonts/*',
      '  X-Font: yes',
      '',
    ].join('\n'),
  );
  writeFileSync(join(site, '.htaccess'), 'hidden');
  writeFileSync(join(folder, 'outside.txt'), 'outside');
  server = await serve(site, '127.0.0.1', 0);
});

after(() => {
  server.close();
  rmSync(folder, { recursive: true });
});

function ask(path, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const asked = request({ host: '127.0.0.1', port: server.address().port, path, method, headers }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    asked.on('error', reject);
    asked.end();
  });
}

test('the best copy the browser accepts, said in Content-Encoding and Vary', async () => {
  const cases = [
    { what: 'both accepted: brotli', accept: 'gzip, deflate, br', path: '/', body: 'brotli page', encoding: 'br' },
    { what: 'gzip only', accept: 'gzip', path: '/', body: 'gzip page', encoding: 'gzip' },
    { what: 'brotli refused by q=0', accept: 'br;q=0, gzip;q=0.5', path: '/', body: 'gzip page', encoding: 'gzip' },
    { what: 'a star stands for the rest', accept: '*', path: '/', body: 'brotli page', encoding: 'br' },
    { what: 'a star refused, gzip named', accept: 'gzip, *;q=0', path: '/', body: 'gzip page', encoding: 'gzip' },
    { what: 'nothing accepted: plain', accept: '', path: '/', body: 'plain page', encoding: undefined },
    { what: 'an unknown coding: plain', accept: 'zstd', path: '/', body: 'plain page', encoding: undefined },
    { what: 'a weight that is no number', accept: 'br;q=x, gzip', path: '/', body: 'gzip page', encoding: 'gzip' },
    {
      what: 'no brotli copy: gzip',
      accept: 'br, gzip',
      path: '/game.0123456789ab.wasm',
      body: 'gzip program',
      encoding: 'gzip',
    },
  ];
  for (const { what, accept, path, body, encoding } of cases) {
    const answer = await ask(path, { headers: { 'Accept-Encoding': accept } });
    assert.equal(answer.body, body, what);
    assert.equal(answer.headers['content-encoding'], encoding, what);
    assert.equal(answer.headers.vary, 'Accept-Encoding', what);
  }
  const font = await ask('/fonts/face.ttf', { headers: { 'Accept-Encoding': 'br, gzip' } });
  assert.equal(font.headers.vary, undefined, 'a file without copies varies with nothing');
  assert.deepEqual(acceptedCodings(undefined), []);
});

test('types and the headers of every rule that matches, by exact path or a trailing star', async () => {
  const page = await ask('/');
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.equal(page.headers['x-everywhere'], 'yes');
  const program = await ask('/game.0123456789ab.wasm');
  assert.equal(program.headers['content-type'], 'application/wasm');
  assert.equal(program.headers['cache-control'], 'immutable');
  const font = await ask('/fonts/face.ttf');
  assert.deepEqual(
    [font.headers['content-type'], font.headers['x-font'], font.headers['cache-control']],
    ['font/ttf', 'yes', undefined],
  );
  assert.equal((await ask('/index.html')).headers['cache-control'], undefined, "'/' names the folder, not index.html");
});

test("a copy the browser holds is answered 304, with the copy's own ETag", async () => {
  const brotli = await ask('/', { headers: { 'Accept-Encoding': 'br' } });
  const gzip = await ask('/', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.notEqual(brotli.headers.etag, gzip.headers.etag);
  const again = await ask('/', {
    headers: { 'Accept-Encoding': 'br', 'If-None-Match': `W/"x", ${brotli.headers.etag}` },
  });
  assert.deepEqual([again.status, again.body, again.headers['cache-control']], [304, '', 'no-cache']);
  const other = await ask('/', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': brotli.headers.etag } });
  assert.equal(other.status, 200, "the brotli copy's tag does not stand for the gzip copy");
});

test('what is refused: other methods, hidden and missing files, paths out of the site', async () => {
  const cases = [
    { what: 'a POST', path: '/', method: 'POST', status: 405 },
    { what: 'a HEAD', path: '/', method: 'HEAD', status: 200 },
    { what: 'the headers file', path: '/_headers', status: 404 },
    { what: 'the Apache file', path: '/.htaccess', status: 404 },
    { what: 'a missing file', path: '/nothing.js', status: 404 },
    { what: 'a folder without its slash', path: '/fonts', status: 404 },
    { what: 'a climb out of the site', path: '/../outside.txt', status: 404 },
    { what: 'an encoded climb', path: '/%2e%2e/outside.txt', status: 404 },
    { what: 'a broken escape', path: '/%zz', status: 400 },
  ];
  for (const { what, path, method, status } of cases) {
    const answer = await ask(path, { method });
    assert.equal(answer.status, status, what);
    if (method === 'HEAD') assert.deepEqual([answer.body, answer.headers['content-length']], ['', '10'], what);
  }
});
