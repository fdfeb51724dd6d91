// Serves the browser build (build/web/) for a browser to play it.
//
//   node web/serve.mjs --root DIR [--host ADDR] [--port N] [--isolated]
//
// Only the files of DIR are served, read-only: GET and HEAD, no folder
// listings, no path leaving DIR (dot segments, encoded or not, and links that
// point outside are refused). 127.0.0.1 unless --host names another address;
// port 8080 unless --port says otherwise (0: any free port). Prints
// "Serving DIR on http://HOST:PORT/" once it listens.
//
// Headers: each file's type (application/wasm for the game's code, so the
// browser may compile it as it streams), gzip for text and code when the
// browser takes it, and "Cache-Control: no-cache" with an ETag: the browser
// keeps its copy and asks each time whether it is still this build's, which
// costs a 304 and no bytes. --isolated adds the cross-origin isolation headers
// (COOP/COEP) that a build with threads needs for SharedArrayBuffer.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};
const kCompressed = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.ttf', '.txt']);

function parseArgs(argv) {
  const options = { root: null, host: '127.0.0.1', port: 8080, isolated: false };
  for (let i = 0; i < argv.length; ++i) {
    const flag = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${flag} needs a value`);
      return argv[++i];
    };
    if (flag === '--root') options.root = value();
    else if (flag === '--host') options.host = value();
    else if (flag === '--port') {
      const text = value();
      const port = Number(text);
      if (!/^\d+$/.test(text) || port > 65535) throw new Error(`--port ${text}: expected a port number, 0 to 65535`);
      options.port = port;
    } else if (flag === '--isolated') options.isolated = true;
    else throw new Error(`unknown flag ${flag}`);
  }
  if (!options.root) throw new Error('--root names the folder to serve');
  return options;
}

// The file under root that urlPath names, or null when it names none or would leave root.
function resolveFile(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  const parts = decoded.split('/').filter((part) => part !== '' && part !== '.');
  if (parts.some((part) => part === '..')) return null;
  if (parts.length === 0) parts.push('index.html');
  const file = path.join(root, ...parts);
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return null;
  }
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  const stat = fs.statSync(real);
  return stat.isFile() ? { file: real, stat } : null;
}

// gzip bodies by file and version, so each is compressed once.
const gzipped = new Map();
function gzipOf(file, etag) {
  const hit = gzipped.get(file);
  if (hit && hit.etag === etag) return hit.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipped.set(file, { etag, body });
  return body;
}

function serve(options) {
  const root = fs.realpathSync(options.root);
  const server = http.createServer((request, response) => {
    const headers = { 'X-Content-Type-Options': 'nosniff' };
    if (options.isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    const fail = (status, text) => {
      response.writeHead(status, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(request.method === 'HEAD' ? undefined : `${text}\n`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      headers.Allow = 'GET, HEAD';
      fail(405, 'Only GET and HEAD');
      return;
    }
    const urlPath = (request.url || '/').split('?')[0].split('#')[0];
    let found;
    try {
      found = resolveFile(root, urlPath);
    } catch {
      found = null;
    }
    if (!found) {
      fail(404, 'Not found');
      return;
    }
    const ext = path.extname(found.file).toLowerCase();
    const etag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}"`;
    headers['Content-Type'] = kTypes[ext] || 'application/octet-stream';
    headers['Cache-Control'] = 'no-cache';
    headers.ETag = etag;
    headers.Vary = 'Accept-Encoding';
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    let body;
    try {
      if (kCompressed.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipOf(found.file, etag);
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = fs.readFileSync(found.file);
      }
    } catch {
      fail(404, 'Not found');
      return;
    }
    headers['Content-Length'] = body.length;
    if (options.onSent && request.method !== 'HEAD') options.onSent(body.length);
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port, options.host, () => {
      const address = server.address();
      const host = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      if (!options.quiet) console.log(`Serving ${root} on http://${host}:${address.port}/`);
      resolve(server);
    });
  });
}

export { parseArgs, resolveFile, serve };

if (process.argv[1] && import.meta.url === pathToFileURL(fs.realpathSync(process.argv[1])).href) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  }
  serve(options).catch((e) => {
    console.error(`serve: cannot listen on ${options.host}:${options.port}: ${e.message}`);
    process.exit(1);
  });
}
