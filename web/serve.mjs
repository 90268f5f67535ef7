// A small static server for the built site, on 127.0.0.1 only: the right types (wasm must be
// application/wasm to stream), the precompressed .gz beside a file when the browser takes gzip,
// and no caching of the page and its worker so a new build shows at once.
// Usage: node web/serve.mjs SITE_DIR [PORT]   (PORT 0 lets the system pick one)
import { createServer } from "node:http";
import { stat, readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
const FRESH = new Set(["/index.html", "/sw.js", "/manifest.webmanifest"]);

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

export function startServer(root, port = 0) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== "GET" && req.method !== "HEAD") {
        res.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(base, path));
      if (!file.startsWith(base + sep) || !(await isFile(file))) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const headers = {
        "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        "Cache-Control": FRESH.has(path) ? "no-cache" : "max-age=3600",
        "Vary": "Accept-Encoding",
      };
      let body = file;
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && (await isFile(file + ".gz"))) {
        body = file + ".gz";
        headers["Content-Encoding"] = "gzip";
      }
      const data = await readFile(body);
      headers["Content-Length"] = data.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : data);
    } catch (e) {
      res.writeHead(500, { "Content-Type": "text/plain" }).end(String(e) + "\n");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      ok({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || "").href) {
  const root = process.argv[2];
  const port = Number(process.argv[3] ?? 8080);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node web/serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  if (!(await isFile(join(root, "index.html")))) {
    console.error(`serve: ${root} has no index.html; build the site with scripts/web first`);
    process.exit(1);
  }
  const { url } = await startServer(root, port);
  console.log(`Pebblemoor is served at ${url} (Ctrl+C stops)`);
}
