#!/usr/bin/python3
# Prints what a screen reader finds of the application named in argv[1] on
# the accessibility bus: one line "role|name|description" for every
# visible frame, image, edit box and button, in the order of the tree.
# Roles are matched by role, not by the name AT-SPI gives them (it renamed
# "push button" to "button"), and printed by our own names for them.
import sys

import pyatspi

WANTED = {
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_IMAGE: "image",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
}


def walk(node, lines):
    try:
        role = node.getRole()
        if role in WANTED and node.getState().contains(pyatspi.STATE_VISIBLE):
            lines.append(f"{WANTED[role]}|{node.name}|{node.description}")
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), lines)
    except Exception:  # a node that went away while we read
        pass


lines = []
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == sys.argv[1]:
        walk(application, lines)
print("\n".join(lines))
