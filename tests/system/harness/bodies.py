"""Somebody for the vision server to see."""

from .vision_server import skeleton

# The 25 body joints of somebody who faces +z and holds the right hand up.
BODY = [
    (0, 1.62, 0.10), (0, 1.45, 0),
    (0.18, 1.42, 0), (0.42, 1.50, 0.05), (0.48, 1.74, 0.12), (-0.18, 1.42, 0), (-0.24, 1.14, 0), (-0.24, 0.96, 0.17),
    (0, 0.92, 0), (0.09, 0.92, 0), (0.11, 0.50, 0.08), (0.11, 0.08, 0), (-0.09, 0.92, 0), (-0.11, 0.50, 0.08),
    (-0.11, 0.08, 0),
    (0.03, 1.66, 0.08), (-0.03, 1.66, 0.08), (0.08, 1.62, 0), (-0.08, 1.62, 0),
    (-0.10, 0.01, 0.17), (-0.15, 0.01, 0.15), (-0.11, 0.01, -0.05), (0.10, 0.01, 0.17), (0.15, 0.01, 0.15),
    (0.11, 0.01, -0.05),
]


def standing(skeleton_id, x):
    return skeleton(skeleton_id, [(joint[0] + x, *joint[1:]) for joint in BODY])
