// Assembles the page's site from the page's sources, the built program, the files the program
// reads and the icons, ready for any static host:
// - every file the page loads carries the hash of its content in its name, so a host may let
//   browsers keep it for a year; only the page, its manifest and the service worker keep their
//   names and are checked again at every visit. A name between at-signs in the page's sources
//   (@velmora.wasm@) is written as that file's hashed address.
// - beside each file a gzip and a brotli copy where they are worth it;
// - the headers the site needs, in the common static hosts' formats: _headers (Netlify,
//   Cloudflare Pages), .htaccess (Apache), and the security policy inside the page itself for
//   hosts that set no headers.
// Usage: node assemble-site.mjs SOURCE PROGRAM PACKED ICONS SITE
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

/// The files the page loads, by their plain site paths, from the folder each comes from.
const LOADED_FILES = {
  program: ['velmora.js', 'velmora.wasm'],
  packed: ['app-settings.json', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf'],
  icons: ['icon-32.png', 'icon-192.png', 'icon-512.png'],
};
/// The home-screen icons are fetched by the browser itself when the page is installed; the page
/// never needs them offline.
const INSTALL_ICONS = ['icon-192.png', 'icon-512.png'];
/// Always checked again: the page, which names the release's files, its manifest and its worker.
export const ALWAYS_CHECKED = ['index.html', 'manifest.webmanifest', 'sw.js'];
const HEADERS_FILES = ['_headers', '.htaccess'];
const HASH_LENGTH = 12;
/// A compressed copy is kept only when it saves at least a tenth (pictures are compressed already).
const WORTH_KEEPING = 0.9;
const YEAR_SECONDS = 365 * 24 * 60 * 60;
export const IMMUTABLE = `public, max-age=${YEAR_SECONDS}, immutable`;
export const REVALIDATE = 'no-cache';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest();

function hashedName(path, bytes) {
  const hash = sha256(bytes).toString('hex').slice(0, HASH_LENGTH);
  const dot = path.lastIndexOf('.');
  return `${path.slice(0, dot)}.${hash}${path.slice(dot)}`;
}

/// Writes each @name@ of a loaded file as its hashed name; a name the site lacks stops the build.
function linkNames(text, names, what) {
  return text.replace(/@([\w/-]+\.[\w.]+)@/g, (whole, name) => {
    if (!names.has(name)) throw new Error(`${what} names ${name}, which the site does not hold`);
    return names.get(name);
  });
}

function writeSiteFile(site, path, bytes) {
  mkdirSync(dirname(join(site, path)), { recursive: true });
  writeFileSync(join(site, path), bytes);
}

/// The policy the page runs under: its own files only, the program compiled from them, and the
/// page's one inline style by its hash. frame-ancestors works only as a header.
function securityPolicy(page, { asHeader }) {
  const styles = [...page.matchAll(/<style>([\s\S]*?)<\/style>/g)].map(
    ([, style]) => `'sha256-${sha256(style).toString('base64')}'`,
  );
  const directives = [
    "default-src 'none'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "connect-src 'self'",
    "img-src 'self'",
    `style-src ${styles.join(' ') || "'none'"}`,
    "manifest-src 'self'",
    "worker-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
  ];
  if (asHeader) directives.push("frame-ancestors 'none'");
  return directives.join('; ');
}

function headersFile(hashed, policy) {
  const rule = (path, headers) => [path, ...headers.map((header) => `  ${header}`)].join('\n');
  return (
    [
      "# The site's headers as Netlify and Cloudflare Pages read them.",
      rule('/*', [`Content-Security-Policy: ${policy}`, 'X-Content-Type-Options: nosniff']),
      ...['/', ...ALWAYS_CHECKED.map((path) => `/${path}`)].map((path) => rule(path, [`Cache-Control: ${REVALIDATE}`])),
      ...hashed.map((path) => rule(`/${path}`, [`Cache-Control: ${IMMUTABLE}`])),
    ].join('\n') + '\n'
  );
}

function htaccessFile(policy) {
  const alwaysChecked = ALWAYS_CHECKED.map((path) => path.replace(/\./g, '\\.')).join('|');
  return `# The site's types, compressed copies and headers for Apache (mod_mime, mod_rewrite, mod_headers).
DirectoryIndex index.html
AddType text/html .html
AddType text/javascript .js
AddType application/wasm .wasm
AddType application/json .json
AddType font/ttf .ttf
AddType image/png .png
AddType application/manifest+json .webmanifest
AddCharset utf-8 .html .js
RemoveType .gz .br
AddEncoding gzip .gz
AddEncoding br .br

# The best copy the browser accepts, sent as it is.
<IfModule mod_rewrite.c>
  RewriteEngine On
  RewriteCond %{HTTP:Accept-Encoding} \\bbr\\b
  RewriteCond %{REQUEST_FILENAME}.br -f
  RewriteRule ^(.+)$ $1.br [L]
  RewriteCond %{HTTP:Accept-Encoding} \\bgzip\\b
  RewriteCond %{REQUEST_FILENAME}.gz -f
  RewriteRule ^(.+)$ $1.gz [L]
</IfModule>
<FilesMatch "\\.(gz|br)$">
  SetEnv no-gzip 1
  SetEnv no-brotli 1
</FilesMatch>

<IfModule mod_headers.c>
  Header always set Content-Security-Policy "${policy}"
  Header always set X-Content-Type-Options nosniff
  Header append Vary Accept-Encoding
  <FilesMatch "^(${alwaysChecked})(\\.gz|\\.br)?$">
    Header set Cache-Control "${REVALIDATE}"
  </FilesMatch>
  <FilesMatch "\\.[0-9a-f]{${HASH_LENGTH}}\\.[a-z]+(\\.gz|\\.br)?$">
    Header set Cache-Control "${IMMUTABLE}"
  </FilesMatch>
</IfModule>
`;
}

function compressBeside(site) {
  const files = (folder) =>
    readdirSync(folder).flatMap((name) => {
      const path = join(folder, name);
      return statSync(path).isDirectory() ? files(path) : [path];
    });
  for (const file of files(site)) {
    if (HEADERS_FILES.includes(relative(site, file))) continue;
    const size = statSync(file).size;
    for (const [extension, tool, options] of [
      ['.gz', 'gzip', ['-9', '-n', '-c']],
      ['.br', 'brotli', ['-q', '11', '-c']],
    ]) {
      const copy = execFileSync(tool, [...options, file], { maxBuffer: 64 << 20 });
      if (copy.length <= size * WORTH_KEEPING) writeFileSync(file + extension, copy);
    }
  }
}

export function assembleSite({ source, program, packed, icons, site }) {
  rmSync(site, { recursive: true, force: true });
  const from = { program, packed, icons };
  const names = new Map();
  const link = (path, bytes) => {
    names.set(path, hashedName(path, bytes));
    writeSiteFile(site, names.get(path), bytes);
  };
  for (const [folder, paths] of Object.entries(LOADED_FILES)) {
    for (const path of paths) link(path, readFileSync(join(from[folder], path)));
  }
  link('mirror.js', readFileSync(join(source, 'mirror.js')));
  // app.js names the program's and its files' hashed names, so it is named after them.
  link('app.js', linkNames(readFileSync(join(source, 'app.js'), 'utf8'), names, 'app.js'));

  const page = linkNames(readFileSync(join(source, 'index.html'), 'utf8'), names, 'index.html');
  writeSiteFile(
    site,
    'index.html',
    page.replace('@VELMORA_CONTENT_SECURITY_POLICY@', securityPolicy(page, { asHeader: false })),
  );
  const manifest = linkNames(readFileSync(join(source, 'manifest.webmanifest'), 'utf8'), names, 'the manifest');
  writeSiteFile(site, 'manifest.webmanifest', manifest);

  const hashed = [...names.values()];
  const kept = [...names].filter(([path]) => !INSTALL_ICONS.includes(path)).map(([, name]) => `./${name}`);
  const version = sha256(page + manifest + hashed.join())
    .toString('hex')
    .slice(0, 16);
  const worker = readFileSync(join(source, 'sw.js'), 'utf8')
    .replace('@VELMORA_SITE_VERSION@', version)
    // The template names the list as one quoted placeholder, so that it is a script a formatter reads.
    .replace("'@VELMORA_SITE_FILE_LIST@'", kept.map((path) => `'${path}'`).join(', '));
  writeSiteFile(site, 'sw.js', worker);

  const policy = securityPolicy(page, { asHeader: true });
  writeSiteFile(site, '_headers', headersFile(hashed, policy));
  writeSiteFile(site, '.htaccess', htaccessFile(policy));
  compressBeside(site);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [source, program, packed, icons, site] = process.argv.slice(2);
  assembleSite({ source, program, packed, icons, site });
}
