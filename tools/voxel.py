"""Voxel models: built from boxes and blobs, meshed with culled inner faces, written as glTF.

A model is a set of coloured cells on an integer grid: x to the model's side, y up from the
feet (y = 0 is the ground), z towards the model's front (+z, where characters look). The
mesher keeps only faces between a filled cell and an empty one and merges runs of equal
colour into larger quads (greedy meshing), so a model stays a few hundred quads. Each quad
has its own four vertices: flat shading, one normal per face.
"""

import base64
import json
import math
import os
import struct

from palette import P, shade

# A gentle light baked into the vertex colours, so the blocks read even under flat light:
# tops brightest, the side facing the camera's usual view a little darker, bottoms darkest.
FACE_SHADE = {(0, 1, 0): 1.0, (0, -1, 0): 0.72, (1, 0, 0): 0.9, (-1, 0, 0): 0.9,
              (0, 0, 1): 0.95, (0, 0, -1): 0.84}


class Voxels:
    def __init__(self):
        self.cells = {}

    # --- building; ranges are half-open: box(0, 2, ...) fills x = 0 and x = 1
    def box(self, x0, x1, y0, y1, z0, z1, colour):
        for x in range(x0, x1):
            for y in range(y0, y1):
                for z in range(z0, z1):
                    self.cells[(x, y, z)] = colour
        return self

    def mirror_box(self, x0, x1, y0, y1, z0, z1, colour):
        """The box and its mirror image across x = 0 (models are centred on x = 0)."""
        self.box(x0, x1, y0, y1, z0, z1, colour)
        return self.box(-x1, -x0, y0, y1, z0, z1, colour)

    def blob(self, cx, cy, cz, rx, ry, rz, colour, only=None):
        """An ellipsoid around the point (cx, cy, cz); `only` limits it to cells that
        satisfy only(x, y, z)."""
        for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
            for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
                for z in range(int(math.floor(cz - rz)), int(math.ceil(cz + rz)) + 1):
                    dx = (x + 0.5 - cx) / rx
                    dy = (y + 0.5 - cy) / ry
                    dz = (z + 0.5 - cz) / rz
                    if dx * dx + dy * dy + dz * dz <= 1.0 and (only is None or only(x, y, z)):
                        self.cells[(x, y, z)] = colour
        return self

    def column(self, cx, cz, radius, y0, y1, colour):
        """An upright cylinder of cells around (cx, cz)."""
        for x in range(int(math.floor(cx - radius)), int(math.ceil(cx + radius)) + 1):
            for z in range(int(math.floor(cz - radius)), int(math.ceil(cz + radius)) + 1):
                if (x + 0.5 - cx) ** 2 + (z + 0.5 - cz) ** 2 <= radius * radius:
                    for y in range(y0, y1):
                        self.cells[(x, y, z)] = colour
        return self

    def line(self, a, b, colour, thickness=0):
        """Cells along the segment from a to b (grid points), `thickness` cells around it."""
        steps = int(max(abs(b[i] - a[i]) for i in range(3)) * 2) + 1
        for s in range(steps + 1):
            t = s / steps
            p = [a[i] + (b[i] - a[i]) * t for i in range(3)]
            for dx in range(-thickness, thickness + 1):
                for dy in range(-thickness, thickness + 1):
                    for dz in range(-thickness, thickness + 1):
                        self.cells[(int(math.floor(p[0])) + dx, int(math.floor(p[1])) + dy,
                                    int(math.floor(p[2])) + dz)] = colour
        return self

    def paint(self, colour, where):
        """Recolours the filled cells for which where(x, y, z) holds."""
        for key in self.cells:
            if where(*key):
                self.cells[key] = colour
        return self

    def carve(self, where):
        for key in [k for k in self.cells if where(*k)]:
            del self.cells[key]
        return self

    def set(self, x, y, z, colour):
        self.cells[(x, y, z)] = colour
        return self

    def mirror_set(self, x, y, z, colour):
        self.cells[(x, y, z)] = colour
        self.cells[(-1 - x, y, z)] = colour
        return self

    # --- meshing
    def quads(self):
        """Merged faces: a list of (corners, normal, colour name)."""
        out = []
        cells = self.cells
        if not cells:
            return out
        lo = [min(k[i] for k in cells) for i in range(3)]
        hi = [max(k[i] for k in cells) + 1 for i in range(3)]
        for axis in range(3):
            u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
            for sign in (1, -1):
                normal = [0, 0, 0]
                normal[axis] = sign
                for layer in range(lo[axis], hi[axis]):
                    mask = {}
                    for u in range(lo[u_axis], hi[u_axis]):
                        for v in range(lo[v_axis], hi[v_axis]):
                            p = [0, 0, 0]
                            p[axis], p[u_axis], p[v_axis] = layer, u, v
                            colour = cells.get(tuple(p))
                            if colour is None:
                                continue
                            p[axis] += sign
                            if tuple(p) not in cells:
                                mask[(u, v)] = colour
                    out.extend(_merge(mask, axis, u_axis, v_axis, layer, sign, normal))
        return out


def _merge(mask, axis, u_axis, v_axis, layer, sign, normal):
    """Greedy meshing of one layer's faces: grow each rectangle along u, then along v."""
    quads = []
    done = set()
    for (u, v) in sorted(mask):
        if (u, v) in done:
            continue
        colour = mask[(u, v)]
        width = 1
        while (u, v + width) in mask and (u, v + width) not in done and \
                mask[(u, v + width)] == colour:
            width += 1
        height = 1
        while all((u + height, v + j) in mask and (u + height, v + j) not in done and
                  mask[(u + height, v + j)] == colour for j in range(width)):
            height += 1
        for i in range(height):
            for j in range(width):
                done.add((u + i, v + j))
        plane = layer + (1 if sign > 0 else 0)
        corners = []
        for du, dv in ((0, 0), (height, 0), (height, width), (0, width)):
            p = [0, 0, 0]
            p[axis], p[u_axis], p[v_axis] = plane, u + du, v + dv
            corners.append(p)
        quads.append((corners, tuple(normal), colour))
    return quads


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def mesh_arrays(voxels, scale, offset=(0.0, 0.0, 0.0)):
    """Positions, normals, colours (0..255 RGBA) and triangle indices of the model, with
    each cell `scale` (a number or (sx, sy, sz)) units across, shifted by `offset`."""
    sx, sy, sz = (scale, scale, scale) if isinstance(scale, (int, float)) else scale
    positions, normals, colours, indices = [], [], [], []
    for corners, normal, colour in voxels.quads():
        pts = [(c[0] * sx + offset[0], c[1] * sy + offset[1], c[2] * sz + offset[2])
               for c in corners]
        a, b, c = pts[0], pts[1], pts[2]
        facing = _cross([b[i] - a[i] for i in range(3)], [c[i] - a[i] for i in range(3)])
        if sum(facing[i] * normal[i] for i in range(3)) < 0:
            pts.reverse()  # glTF fronts wind counter-clockwise seen from outside
        rgb = shade(P[colour], FACE_SHADE[normal]) if colour in P else colour
        base = len(positions)
        for p in pts:
            positions.append(p)
            normals.append(normal)
            colours.append(tuple(max(0, min(255, int(round(ch * 255)))) for ch in rgb) + (255,))
        indices.extend((base, base + 1, base + 2, base, base + 2, base + 3))
    return positions, normals, colours, indices


def gltf_text(name, positions, normals, colours, indices):
    """A glTF 2.0 document with one mesh and its buffer embedded as a data URI."""
    count = len(positions)
    index_format = "<%dH" % len(indices) if count < 65536 else "<%dI" % len(indices)
    blobs = [
        b"".join(struct.pack("<3f", *p) for p in positions),
        b"".join(struct.pack("<3f", *n) for n in normals),
        b"".join(struct.pack("<4B", *c) for c in colours),
        struct.pack(index_format, *indices),
    ]
    views, offset, data = [], 0, b""
    for i, blob in enumerate(blobs):
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob),
                      "target": 34963 if i == 3 else 34962})
        padded = blob + b"\0" * (-len(blob) % 4)  # views start on 4-byte boundaries
        data += padded
        offset += len(padded)
    lo = [min(p[i] for p in positions) for i in range(3)]
    hi = [max(p[i] for p in positions) for i in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "Pebblemoor voxel tools"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
            "indices": 3, "mode": 4}]}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [_f32(v) for v in lo], "max": [_f32(v) for v in hi]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5121, "normalized": True, "count": count,
             "type": "VEC4"},
            {"bufferView": 3, "componentType": 5123 if count < 65536 else 5125,
             "count": len(indices), "type": "SCALAR"},
        ],
        "bufferViews": views,
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(data).decode("ascii")}],
    }
    return json.dumps(doc, sort_keys=True, indent=1) + "\n"


def _f32(v):
    """The float32 value the buffer holds, so min and max match the stored positions."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


def save(voxels, path, scale):
    """Writes the model with its lowest cells standing on y = 0; x and z stay as built, so a
    character's body axis (not its staff or tail) is the origin."""
    cells = voxels.cells
    sx, sy, sz = (scale, scale, scale) if isinstance(scale, (int, float)) else scale
    offset = (0.0, -min(k[1] for k in cells) * sy, 0.0)
    arrays = mesh_arrays(voxels, (sx, sy, sz), offset)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(gltf_text(os.path.basename(path).rsplit(".", 1)[0], *arrays))
    return len(arrays[0])
