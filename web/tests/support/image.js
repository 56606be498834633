'use strict';
// Pictures as { width, height, rgb } (rows from the top) and the comparisons the tests make:
// always of regions, never of whole frames, since a frame also shows what differs by design
// (a frame-rate line, a clock).

function pixel(image, x, y) {
  const i = (y * image.width + x) * 3;
  return [image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]];
}

function clip(image, r) {
  return {
    x0: Math.max(0, r.x0), y0: Math.max(0, r.y0),
    x1: Math.min(image.width, r.x1), y1: Math.min(image.height, r.y1),
  };
}

// Pixels of region r ({x0, y0, x1, y1}, x1/y1 excluded) whose channels differ by more than
// `threshold` in sum.
function differing(a, b, r, threshold = 30) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const c = clip(a, r);
  let n = 0;
  for (let y = c.y0; y < c.y1; ++y)
    for (let x = c.x0; x < c.x1; ++x) {
      const i = (y * a.width + x) * 3;
      const d = Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) +
        Math.abs(a.rgb[i + 2] - b.rgb[i + 2]);
      if (d > threshold) ++n;
    }
  return n;
}

// The largest difference of one channel of one pixel in region r.
function largestDifference(a, b, r) {
  const c = clip(a, r);
  let most = 0;
  for (let y = c.y0; y < c.y1; ++y)
    for (let x = c.x0; x < c.x1; ++x) {
      const i = (y * a.width + x) * 3;
      for (let k = 0; k < 3; ++k) most = Math.max(most, Math.abs(a.rgb[i + k] - b.rgb[i + k]));
    }
  return most;
}

function meanColour(image, r) {
  const c = clip(image, r);
  const sum = [0, 0, 0];
  for (let y = c.y0; y < c.y1; ++y)
    for (let x = c.x0; x < c.x1; ++x) {
      const i = (y * image.width + x) * 3;
      for (let k = 0; k < 3; ++k) sum[k] += image.rgb[i + k];
    }
  const n = Math.max(1, (c.x1 - c.x0) * (c.y1 - c.y0));
  return sum.map((s) => s / n);
}

// The largest difference of one channel between the regions' mean colours.
function meanColourDifference(a, b, r) {
  const ma = meanColour(a, r), mb = meanColour(b, r);
  return Math.max(...ma.map((v, k) => Math.abs(v - mb[k])));
}

// Pixels of region r for which test([r, g, b]) holds.
function count(image, r, test) {
  const c = clip(image, r);
  let n = 0;
  for (let y = c.y0; y < c.y1; ++y)
    for (let x = c.x0; x < c.x1; ++x) if (test(pixel(image, x, y))) ++n;
  return n;
}

// The bounding box {x0, y0, x1, y1} of the pixels of region r for which test holds, or null.
function boundingBox(image, r, test) {
  const c = clip(image, r);
  let box = null;
  for (let y = c.y0; y < c.y1; ++y)
    for (let x = c.x0; x < c.x1; ++x) {
      if (!test(pixel(image, x, y))) continue;
      if (!box) box = { x0: x, y0: y, x1: x + 1, y1: y + 1 };
      box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x + 1);
      box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y + 1);
    }
  return box;
}

function be32(buffer, at) { return buffer.readUInt32BE(at); }

function shiftOf(mask) {
  let shift = 0;
  while (mask && !(mask & 1)) { mask >>>= 1; ++shift; }
  return shift;
}

// Reads an XWD dump (`xwd -silent -id WINDOW`) of a 24- or 32-bit TrueColor window.
function decodeXwd(buffer) {
  if (buffer.length < 100) throw new Error('XWD dump too short');
  const headerSize = be32(buffer, 0), width = be32(buffer, 16), height = be32(buffer, 20);
  const byteOrder = be32(buffer, 28), bitsPerPixel = be32(buffer, 44);
  const bytesPerLine = be32(buffer, 48);
  const masks = [be32(buffer, 56), be32(buffer, 60), be32(buffer, 64)];
  const colours = be32(buffer, 76);
  const offset = headerSize + colours * 12;
  if (bitsPerPixel !== 32 || offset + bytesPerLine * height > buffer.length)
    throw new Error(`unsupported XWD dump (${bitsPerPixel} bits per pixel, ${buffer.length} bytes)`);
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const at = offset + y * bytesPerLine + x * 4;
      const v = byteOrder === 0 ? buffer.readUInt32LE(at) : buffer.readUInt32BE(at);
      for (let k = 0; k < 3; ++k)
        rgb[(y * width + x) * 3 + k] = ((v & masks[k]) >>> 0) >>> shiftOf(masks[k]);
    }
  return { width, height, rgb };
}

module.exports = {
  pixel, differing, largestDifference, meanColour, meanColourDifference, count, boundingBox,
  decodeXwd,
};
