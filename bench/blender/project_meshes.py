# Blender's side of bench_project_file: a .blend of cube meshes, each an
# object of its own on a grid, saved and opened again a number of times.
# Prints the seconds one save and one open took, timed inside Blender.
# Arguments after "--": the .blend file, the number of cubes, the rounds.
import sys
import time

import bpy

argv = sys.argv[sys.argv.index("--") + 1:]
path, count, rounds = argv[0], int(argv[1]), int(argv[2])

bpy.ops.wm.read_factory_settings(use_empty=True)
faces = [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)]
for i in range(count):
    x, y = (i % 50) * 3.0, (i // 50) * 3.0
    corners = [(x, y, 0), (x + 2, y, 0), (x + 2, y + 2, 0), (x, y + 2, 0),
               (x, y, 2), (x + 2, y, 2), (x + 2, y + 2, 2), (x, y + 2, 2)]
    mesh = bpy.data.meshes.new("Cube%04d" % i)
    mesh.from_pydata(corners, [], faces)
    obj = bpy.data.objects.new("Cube%04d" % i, mesh)
    bpy.context.scene.collection.objects.link(obj)

start = time.perf_counter()
for _ in range(rounds):
    bpy.ops.wm.save_as_mainfile(filepath=path, compress=False)
save = (time.perf_counter() - start) / rounds

start = time.perf_counter()
for _ in range(rounds):
    bpy.ops.wm.open_mainfile(filepath=path)
opened = (time.perf_counter() - start) / rounds

print("BLENDER_SAVE_SECONDS %f" % save)
print("BLENDER_OPEN_SECONDS %f" % opened)
print("BLENDER_OBJECTS %d" % len(bpy.data.objects))
