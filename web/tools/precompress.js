// Writes NAME.br and NAME.gz beside every file of the built site that compresses well, for hosts
// (and web/tools/server.js) that send a precompressed copy with Content-Encoding. Both are made
// at the highest settings once per build, where a server compressing on the fly could not.
// Usage: node precompress.js SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.data', '.webmanifest', '.json',
                              '.svg', '.txt']);

function walk(dir, out) {
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full, out);
    else if (COMPRESSIBLE.has(path.extname(entry.name))) out.push(full);
  }
  return out;
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node precompress.js SITE_DIR');
  process.exit(2);
}
for (const file of walk(site, [])) {
  const raw = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(raw, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
  }});
  const gz = zlib.gzipSync(raw, {level: 9});
  // A copy no smaller than the file would only cost the host a lookup.
  if (br.length < raw.length) fs.writeFileSync(file + '.br', br);
  if (gz.length < raw.length) fs.writeFileSync(file + '.gz', gz);
}
