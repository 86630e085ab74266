// The project's server for the built site, serving it as a real host does: the right type for
// each file, the best compressed copy the browser accepts (the build writes them beside the
// files), an ETag so a file checked again costs a 304, and the headers the site's _headers file
// gives (caching, the security policy). Nothing outside the site's folder, nor its headers files.
// Usage: node web-server.mjs SITE_DIR [HOST] [PORT]
// Each answer is also reported as a 'served' event: { path, status, encoding, bytes }.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
/// The compressed copies, best first, by the suffix the build gives them.
const CODINGS = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

/// The rules of a _headers file as Netlify reads it: a path (a trailing * matches any rest),
/// then its headers indented below it. Lines that are neither are skipped.
export function parseHeaderRules(text) {
  const rules = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('/')) {
      rules.push({ pattern: line.trim(), headers: {} });
    } else if (/^\s+\S/.test(line) && rules.length && line.includes(':')) {
      const colon = line.indexOf(':');
      rules.at(-1).headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
  }
  return rules;
}

function headersFor(rules, path) {
  const matches = ({ pattern }) => (pattern.endsWith('*') ? path.startsWith(pattern.slice(0, -1)) : path === pattern);
  return Object.assign({}, ...rules.filter(matches).map(({ headers }) => headers));
}

/// The codings an Accept-Encoding header allows, each with its weight (q=0 refuses one; * stands
/// for the codings not named).
export function acceptedCodings(header = '') {
  const weights = new Map();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    weights.set(name, Number.isFinite(weight) ? weight : 0);
  }
  const allowed = (coding) => (weights.get(coding) ?? weights.get('*') ?? 0) > 0;
  return CODINGS.map(([coding]) => coding).filter(allowed);
}

async function readIfThere(file) {
  try {
    return await readFile(file);
  } catch {
    return null;
  }
}

/// The file a path names inside the site, or null for one outside it or hidden (a name starting
/// with a dot or an underscore: the headers files).
function siteFile(root, path) {
  if (path.split('/').some((part) => part.startsWith('.') || part.startsWith('_'))) return null;
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  return file.startsWith(root + sep) ? file : null;
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return { status: 405 };
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end();
    return { status: 400 };
  }
  const file = siteFile(root, path);
  const plain = file && (await readIfThere(file));
  if (!plain) {
    response.writeHead(404).end();
    return { path, status: 404 };
  }
  const copies = await Promise.all(CODINGS.map(async ([coding, suffix]) => [coding, await readIfThere(file + suffix)]));
  const accepted = acceptedCodings(request.headers['accept-encoding']);
  const [encoding, body] = copies.find(([coding, copy]) => copy && accepted.includes(coding)) || [null, plain];
  const rules = parseHeaderRules((await readIfThere(join(root, '_headers')))?.toString('utf8') || '');
  const headers = {
    ...headersFor(rules, path),
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    ETag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`,
  };
  if (copies.some(([, copy]) => copy)) headers.Vary = 'Accept-Encoding';
  if (encoding) headers['Content-Encoding'] = encoding;
  const known = (request.headers['if-none-match'] || '').split(',').map((tag) => tag.trim().replace(/^W\//, ''));
  if (known.includes(headers.ETag) || known.includes('*')) {
    delete headers['Content-Type'];
    response.writeHead(304, headers).end();
    return { path, status: 304, encoding };
  }
  response.writeHead(200, { ...headers, 'Content-Length': body.length });
  response.end(request.method === 'HEAD' ? undefined : body);
  return { path, status: 200, encoding, bytes: request.method === 'HEAD' ? 0 : body.length };
}

export function serve(site, host, port) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    let served;
    try {
      served = await answer(root, request, response);
    } catch (error) {
      console.error(`web-server: ${request.url}: ${error.message}`);
      if (!response.headersSent) response.writeHead(500);
      response.end();
      served = { status: 500 };
    }
    server.emit('served', { bytes: 0, encoding: null, ...served });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  const server = await serve(root, host, Number(port));
  console.log(`Serving ${root} on http://${host}:${server.address().port}/`);
}
