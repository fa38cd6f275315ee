# Blender's side of bench_selection_commands: the same boxes (each its own
# mesh and object, on a 50-wide grid), all selected; then round after round
# the same three edits through Blender's data API, each timed inside Blender
# with the boxes rebuilt untimed before it: Duplicate (a copy of each object
# and its mesh, offset by (15, -15, 0)), Mirror (a copy of each reflected in
# x about the selection's left edge) and Align Left (every object moved so
# that its bounding box starts at the selection's left edge). Prints the
# mean seconds of a round, wall clock and CPU, and the object counts.
# Arguments after "--": objects, rounds.
import sys
import time

import bpy
from mathutils import Vector

argv = sys.argv[sys.argv.index("--") + 1:]
objects, rounds = int(argv[0]), int(argv[1])

VERTICES = [(x, y, z) for z in (0.0, 1.0) for (x, y) in ((0, 0), (1, 0), (1, 1), (0, 1))]
FACES = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]


def build():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    collection = bpy.context.scene.collection
    for i in range(objects):
        name = "Box%04d" % (i + 1)
        mesh = bpy.data.meshes.new(name)
        mesh.from_pydata(VERTICES, [], FACES)
        mesh.update()
        obj = bpy.data.objects.new(name, mesh)
        # Staggered in x so that Align Left moves every box.
        obj.location = (2.0 * (i % 50) + 0.01 * i, 2.0 * (i // 50), 0.0)
        collection.objects.link(obj)
        obj.select_set(True)
    bpy.context.view_layer.update()


def left_edge(selected):
    return min((o.matrix_world @ Vector(corner)).x for o in selected for corner in o.bound_box)


def duplicate(selected):
    collection = bpy.context.scene.collection
    for o in selected:
        copy = o.copy()
        copy.data = o.data.copy()
        copy.location = o.location + Vector((15.0, -15.0, 0.0))
        collection.objects.link(copy)
        o.select_set(False)
        copy.select_set(True)


def mirror(selected):
    collection = bpy.context.scene.collection
    edge = left_edge(selected)
    for o in selected:
        copy = o.copy()
        copy.data = o.data.copy()
        copy.location.x = 2.0 * edge - o.location.x
        copy.scale.x = -o.scale.x
        collection.objects.link(copy)
        o.select_set(False)
        copy.select_set(True)


def align_left(selected):
    edge = left_edge(selected)
    for o in selected:
        own = min((o.matrix_world @ Vector(corner)).x for corner in o.bound_box)
        o.location.x += edge - own


figures = {}
for name, edit in (("DUPLICATE", duplicate), ("MIRROR", mirror), ("ALIGN", align_left)):
    wall_sum = cpu_sum = 0.0
    count = 0
    for _ in range(rounds):
        build()
        selected = list(bpy.context.selected_objects)
        wall, cpu = time.perf_counter(), time.process_time()
        edit(selected)
        bpy.context.view_layer.update()
        wall_sum += time.perf_counter() - wall
        cpu_sum += time.process_time() - cpu
        count = len(bpy.data.objects)
    print("BLENDER_%s_WALL %f" % (name, wall_sum / rounds))
    print("BLENDER_%s_CPU %f" % (name, cpu_sum / rounds))
    print("BLENDER_%s_OBJECTS %d" % (name, count))
