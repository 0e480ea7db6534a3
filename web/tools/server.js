// A small static file server for the built site, on localhost only, serving it the way a real
// host should: the precompressed copy web/build.sh made (NAME.br, else NAME.gz) when the browser
// accepts it, with Content-Encoding and Vary; the right type for every file; and cache headers
// that let a browser keep what it has until a new build replaces it.
// Usage: node server.js SITE_DIR [PORT]   (PORT 0 picks a free one). Prints "serving URL".
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

// Precompressed copies, best first.
const ENCODINGS = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}];

/// Encodings the request accepts (a q of 0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

/// Every file is revalidated (a cheap 304 when unchanged): the names carry no version, and the
/// service worker, which holds the offline copy, names its cache after the build instead. Icons
/// change with the game's look only and may be kept for a day.
function cacheControl(name) {
  return name.startsWith('/icons/') ? 'public, max-age=86400' : 'no-cache';
}

function stat(file) {
  try {
    const info = fs.statSync(file);
    return info.isFile() ? info : null;
  } catch (error) {
    return null;
  }
}

function createServer(root) {
  return http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {'Allow': 'GET, HEAD'}).end('method not allowed');
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end('bad address');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    // Nothing outside the site folder is served, and the compressed copies only as encodings.
    if ((file !== root && !file.startsWith(root + path.sep)) ||
        ENCODINGS.some((e) => file.endsWith(e.suffix))) {
      response.writeHead(403).end('forbidden');
      return;
    }
    const original = stat(file);
    if (!original) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const wanted = accepted(request.headers['accept-encoding']);
    let body = file;
    let info = original;
    let encoding = null;
    for (const candidate of ENCODINGS) {
      const copy = wanted.has(candidate.name) ? stat(file + candidate.suffix) : null;
      // A copy older than its original is left over from an earlier build.
      if (copy && copy.mtimeMs >= original.mtimeMs) {
        body = file + candidate.suffix;
        info = copy;
        encoding = candidate.name;
        break;
      }
    }
    const etag = `"${original.size.toString(16)}-${Math.floor(original.mtimeMs).toString(16)}` +
                 `${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': cacheControl(name),
      'ETag': etag,
      'Last-Modified': new Date(original.mtimeMs).toUTCString(),
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const match = request.headers['if-none-match'];
    if (match && match.split(',').map((tag) => tag.trim()).includes(etag)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = info.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(body).pipe(response);
  });
}

if (require.main === module) {
  const root = path.resolve(process.argv[2] || '.');
  const port = Number(process.argv[3] || 8080);
  const server = createServer(root);
  server.listen(port, '127.0.0.1', () => {
    console.log(`serving http://localhost:${server.address().port}/`);
  });
}

module.exports = {createServer, accepted};
