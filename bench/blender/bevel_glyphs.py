# Blender's side of bench_bevel: the same glyphs as text objects of the same
# font, extruded and given a one-layer 45 degree bevel, turned into meshes.
# Prints the seconds the work took, timed inside Blender.
# Arguments after "--": font file, size, depth, bevel width, curve steps.
import sys
import time

import bpy

argv = sys.argv[sys.argv.index("--") + 1:]
font_path, size, depth, width, steps = argv[0], float(argv[1]), float(argv[2]), float(argv[3]), int(argv[4])

bpy.ops.wm.read_factory_settings(use_empty=True)
font = bpy.data.fonts.load(font_path)
glyphs = [chr(c) for c in range(32, 127)]

start = time.perf_counter()
faces = 0
for ch in glyphs:
    curve = bpy.data.curves.new("glyph", type="FONT")
    curve.body = ch
    curve.font = font
    curve.size = size
    curve.resolution_u = steps
    curve.extrude = depth / 2
    curve.bevel_depth = width
    curve.bevel_resolution = 0
    obj = bpy.data.objects.new("glyph", curve)
    bpy.context.scene.collection.objects.link(obj)
    depsgraph = bpy.context.evaluated_depsgraph_get()
    mesh = bpy.data.meshes.new_from_object(obj.evaluated_get(depsgraph))
    faces += len(mesh.polygons)
    bpy.data.objects.remove(obj)
    bpy.data.curves.remove(curve)
    bpy.data.meshes.remove(mesh)
elapsed = time.perf_counter() - start
print("BLENDER_SECONDS %f FACES %d" % (elapsed, faces))
