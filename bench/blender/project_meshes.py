# Blender's side of bench_project_open_save: a .blend of the same meshes as
# the project (16-sided tubes, each its own mesh and object, laid out on a
# grid), made once untimed, then opened and saved again uncompressed, each
# round timed inside Blender. Prints the mean seconds of a round's open and
# save, wall clock and CPU, and the bytes of the saved file.
# Arguments after "--": folder, objects, sides, rounds.
import math
import os
import sys
import time

import bpy

argv = sys.argv[sys.argv.index("--") + 1:]
folder, objects, sides, rounds = argv[0], int(argv[1]), int(argv[2]), int(argv[3])
made = os.path.join(folder, "made.blend")
saved = os.path.join(folder, "saved.blend")

bpy.ops.wm.read_factory_settings(use_empty=True)
# No numbered backup beside the saved file: the project writer keeps none.
bpy.context.preferences.filepaths.save_version = 0

ring = [(0.5 * math.cos(2 * math.pi * k / sides), 0.5 * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
faces = [(k, (k + 1) % sides, sides + (k + 1) % sides, sides + k) for k in range(sides)]
faces.append(tuple(reversed(range(sides))))
faces.append(tuple(range(sides, 2 * sides)))
collection = bpy.context.scene.collection
for i in range(objects):
    x, y = 2.0 * (i % 50), 2.0 * (i // 50)
    vertices = [(x + cx, y + cy, z) for z in (0.0, 1.0) for cx, cy in ring]
    name = "Tube%04d" % (i + 1)
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(vertices, [], faces)
    mesh.update()
    collection.objects.link(bpy.data.objects.new(name, mesh))
bpy.ops.wm.save_as_mainfile(filepath=made, compress=False)

open_wall = open_cpu = save_wall = save_cpu = 0.0
loaded = 0
for _ in range(rounds):
    wall, cpu = time.perf_counter(), time.process_time()
    bpy.ops.wm.open_mainfile(filepath=made, load_ui=False)
    open_wall += time.perf_counter() - wall
    open_cpu += time.process_time() - cpu
    loaded = len(bpy.data.meshes)
    wall, cpu = time.perf_counter(), time.process_time()
    bpy.ops.wm.save_as_mainfile(filepath=saved, compress=False)
    save_wall += time.perf_counter() - wall
    save_cpu += time.process_time() - cpu
print("BLENDER_MESHES %d" % loaded)
print("BLENDER_OPEN_WALL %f" % (open_wall / rounds))
print("BLENDER_OPEN_CPU %f" % (open_cpu / rounds))
print("BLENDER_SAVE_WALL %f" % (save_wall / rounds))
print("BLENDER_SAVE_CPU %f" % (save_cpu / rounds))
print("BLENDER_BYTES %d" % os.path.getsize(saved))
