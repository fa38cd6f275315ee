# Extrudes glyphs of a font as Blender text objects and writes, per glyph,
# what the 3D program's text solids are compared on: the Euler characteristic
# of the welded mesh, the loops and area of the front cap and the bounding box.
# Arguments after "--": font file, depth, curve steps, output file, characters.
# One line per glyph: its code, Euler characteristic, cap loops, cap area and
# the box (minimum x, y, z, maximum x, y, z).
import sys

import bmesh
import bpy

argv = sys.argv[sys.argv.index("--") + 1:]
font_path, depth, steps, out_path, chars = argv[0], float(argv[1]), int(argv[2]), argv[3], argv[4]

bpy.ops.wm.read_factory_settings(use_empty=True)
font = bpy.data.fonts.load(font_path)
lines = []
for ch in chars:
    curve = bpy.data.curves.new("glyph", type="FONT")
    curve.body = ch
    curve.font = font
    curve.size = 1.0
    curve.resolution_u = steps
    curve.extrude = depth / 2
    obj = bpy.data.objects.new("glyph", curve)
    bpy.context.scene.collection.objects.link(obj)
    mesh = bpy.data.meshes.new_from_object(obj.evaluated_get(bpy.context.evaluated_depsgraph_get()))
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-6)
    bm.faces.ensure_lookup_table()
    zmax = max(v.co.z for v in bm.verts)
    cap = [f for f in bm.faces if f.normal.z > 0.999 and all(abs(v.co.z - zmax) < 1e-6 for v in f.verts)]
    cap_set = set(cap)
    boundary = [e for e in bm.edges if sum(1 for f in e.link_faces if f in cap_set) == 1]
    # Loops of the cap's border: connected components of its boundary edges.
    parent = {}
    def find(a):
        while parent.setdefault(a, a) != a:
            a = parent[a]
        return a
    for e in boundary:
        a, b = find(e.verts[0].index), find(e.verts[1].index)
        parent[a] = b
    loops = len({find(e.verts[0].index) for e in boundary})
    xs = [v.co.x for v in bm.verts]
    ys = [v.co.y for v in bm.verts]
    zs = [v.co.z for v in bm.verts]
    euler = len(bm.verts) - len(bm.edges) + len(bm.faces)
    area = sum(f.calc_area() for f in cap)
    box = [min(xs), min(ys), min(zs), max(xs), max(ys), max(zs)]
    lines.append("%d %d %d %.9g %s" % (ord(ch), euler, loops, area, " ".join("%.9g" % b for b in box)))
    bm.free()
    bpy.data.objects.remove(obj)
    bpy.data.curves.remove(curve)
    bpy.data.meshes.remove(mesh)
with open(out_path, "w") as out:
    out.write("\n".join(lines) + "\n")
