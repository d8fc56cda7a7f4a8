// A small static web server for the browser build's site, on 127.0.0.1 only: the right
// content types (application/wasm for the program), gzip for what compresses, and
// "no-cache" so that a browser asks again (the service worker keeps files for offline use),
// with an ETag so that asking again for a file it has costs a 304 and no body.
// Usage: node serve.mjs SITE_DIR [PORT]   (PORT 0 or none: any free port). Prints the address.
// Also imported by the browser tests: serve(dir, port) → {url, close(), bytes}.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.mp3': 'audio/mpeg', '.ttf': 'font/ttf', '.plist': 'application/xml',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.mp3']);

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const packed = new Map();  // path → {body, gz}
  const stats = { requests: 0, bytes: 0, paths: [], sent: new Map() };  // sent: path → bytes
  const server = createServer(async (req, res) => {
    stats.requests++;
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(root, path));
      if (!file.startsWith(root)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const type = extname(file).toLowerCase();
      let entry = packed.get(file);
      const mtime = (await stat(file)).mtimeMs;
      if (!entry || entry.mtime !== mtime) {
        const body = await readFile(file);
        entry = { body, mtime, gz: STORED.has(type) ? null : gzipSync(body) };
        packed.set(file, entry);
      }
      const gzip = entry.gz && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const body = gzip ? entry.gz : entry.body;
      const etag = `"${entry.body.length.toString(36)}-${Math.round(mtime).toString(36)}${gzip ? '-gz' : ''}"`;
      const headers = {
        'Content-Type': TYPES[type] || 'application/octet-stream', 'Cache-Control': 'no-cache',
        ETag: etag, ...(gzip ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' } : {}),
      };
      // Asked again with the copy the browser has: nothing to send.
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        stats.paths.push(path);
        res.end();
        return;
      }
      res.writeHead(200, { ...headers, 'Content-Length': body.length });
      stats.bytes += body.length;
      stats.paths.push(path);
      stats.sent.set(path, body.length);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500);
      res.end();
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      ok({
        url, stats, port: server.address().port,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const s = await serve(dir, Number(port || 0));
  console.log(`Quazzimo is served at ${s.url} (Ctrl-C stops it)`);
}
