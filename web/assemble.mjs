// Puts the browser build together in one folder:
//
//   node web/assemble.mjs --from BUILD --icons TOOL --page web --to build/web
//
// copies the game (scrumble.js, .wasm, .data and, built with threads,
// scrumble.worker.js from the CMake build folder) and the page (index.html,
// page.js, page.css, manifest.webmanifest), draws the icons and the splash
// logo with the icon tool (tools/AppIcons.cpp), names the build by a hash of
// its files, and writes that name and the file list into index.html (whose
// loader shows download progress from the sizes) and into the service worker
// (whose cache is named by it, so a new build replaces the old cache).
import crypto from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

function argument(flag) {
  const i = process.argv.indexOf(flag);
  if (i < 0 || i + 1 >= process.argv.length) {
    console.error(`assemble: ${flag} is needed`);
    process.exit(1);
  }
  return path.resolve(process.argv[i + 1]);
}

const from = argument('--from');
const pageDir = argument('--page');
const icons = argument('--icons');
const to = argument('--to');

const game = ['scrumble.js', 'scrumble.wasm', 'scrumble.data'];
// The threads' start-up script, asked for by scrumble.js without a version.
const workers = fs.existsSync(path.join(from, 'scrumble.worker.js')) ? ['scrumble.worker.js'] : [];
const page = ['page.js', 'page.css', 'manifest.webmanifest'];
const pictures = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'logo.png'];

fs.rmSync(to, { recursive: true, force: true });
fs.mkdirSync(to, { recursive: true });
for (const name of [...game, ...workers]) fs.copyFileSync(path.join(from, name), path.join(to, name));
for (const name of page) fs.copyFileSync(path.join(pageDir, name), path.join(to, name));
execFileSync(icons, [to], { stdio: 'inherit' });
for (const name of pictures) {
  if (!fs.existsSync(path.join(to, name))) throw new Error(`the icon tool wrote no ${name}`);
}

// The build's name: a hash of every file it serves (the page's templates included).
const hash = crypto.createHash('sha256');
const files = {};
for (const name of [...game, ...workers, ...page, ...pictures].sort()) {
  const bytes = fs.readFileSync(path.join(to, name));
  hash.update(name).update('\0').update(bytes);
  files[name] = { size: bytes.length };
}
const indexTemplate = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
const swTemplate = fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8');
hash.update(indexTemplate).update(swTemplate);
const version = hash.digest('hex').slice(0, 16);

function fillIn(template, marker, value, file) {
  // The slot is the marker comment and the placeholder after it, up to the statement's end.
  const pattern = new RegExp(`/\\*${marker}\\*/[^;\\n]*`);
  if (!pattern.test(template)) throw new Error(`${file} has no /*${marker}*/ slot`);
  return template.replace(pattern, () => value);
}

const buildInfo = JSON.stringify({ version, files });
fs.writeFileSync(path.join(to, 'index.html'), fillIn(indexTemplate, 'BUILD_INFO', buildInfo, 'index.html'));

// What the worker keeps: the page under both its names, and the game's files as the page asks for them.
const cached = ['./', 'index.html', ...page, ...pictures, ...workers, ...game.map((name) => `${name}?v=${version}`)];
let sw = fillIn(swTemplate, 'VERSION', `'${version}'`, 'sw.js');
sw = fillIn(sw, 'FILES', JSON.stringify(cached), 'sw.js');
fs.writeFileSync(path.join(to, 'sw.js'), sw);

const total = Object.values(files).reduce((sum, file) => sum + file.size, 0);
console.log(`build/web: version ${version}, ${Object.keys(files).length + 2} files, ${(total / 1e6).toFixed(2)} MB`);
