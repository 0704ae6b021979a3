#!/usr/bin/python3
# What a screen reader finds of the application named APP on the
# accessibility bus (AT-SPI).
#   accessible.py APP tree       one line "role|name|description" for every
#                                visible frame, label, image, edit box and
#                                button, in the order of the tree
#   accessible.py APP listen     prints "announcement|text" for every
#                                announcement as it comes, until ended
#   accessible.py APP box NAME   the edit box NAME: "text|selection|runs",
#                                its text runs as start-end
#   accessible.py APP alert      the failure box: "role|name|modal|text"
#   accessible.py APP menu       waits for an entry of a menu to take the
#                                focus (a menu is no child of its application:
#                                a screen reader meets it by its focus), then
#                                prints "listening" first and one line
#                                "name|description|shortcut|enabled" for every
#                                entry of that menu
#   accessible.py APP texts      asks every object with a text, at every
#                                offset, for the character, word, sentence
#                                and line at, before and after it, as screen
#                                readers ask; one line "name|text|words"
#                                for each, words as found at their starts
#   accessible.py APP set NAME TEXT   puts TEXT in the edit box NAME
#   accessible.py APP press NAME      presses the button NAME
# Roles are matched by role, not by the name AT-SPI gives them (it renamed
# "push button" to "button"), and printed by our own names for them.
import sys

import pyatspi

ROLES = {
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_IMAGE: "image",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_ALERT: "alert",
}


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    sys.exit(f"no application {name} on the accessibility bus")


def nodes(node):
    try:
        yield node
        for i in range(node.childCount):
            yield from nodes(node.getChildAtIndex(i))
    except Exception:  # a node that went away while we read
        return


def visible(node):
    return node.getState().contains(pyatspi.STATE_VISIBLE)


def tree(app):
    for node in nodes(app):
        role = node.getRole()
        if role in ROLES and role != pyatspi.ROLE_ALERT and visible(node):
            print(f"{ROLES[role]}|{node.name}|{node.description}")


def box(app, name):
    for node in nodes(app):
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == name:
            text = node.queryText()
            whole = text.getText(0, -1)
            selections = [text.getSelection(i) for i in range(text.getNSelections())]
            selected = ",".join(text.getText(start, end) for start, end in selections)
            runs, offset = [], 0
            while offset < max(len(whole), 1):
                _, start, end = text.getAttributes(offset)
                runs.append(f"{start}-{end}")
                offset = max(end, offset + 1)
            print(f"{whole}|{selected}|{' '.join(runs)}")
            return
    sys.exit(f"no edit box {name}")


def alert(app):
    for node in nodes(app):
        if node.getRole() == pyatspi.ROLE_ALERT and visible(node):
            modal = "modal" if node.getState().contains(pyatspi.STATE_MODAL) else "not modal"
            labels = [n.name for n in nodes(node) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
            print(f"alert|{node.name}|{modal}|{' '.join(labels)}")
            return


def menu(app_name):
    def entry(node):
        action = node.queryAction()
        keys = action.getKeyBinding(0) if action.nActions > 0 else ""
        enabled = "on" if node.getState().contains(pyatspi.STATE_ENABLED) else "off"
        return f"{node.name}|{node.description}|{keys}|{enabled}"

    def focused(event):
        try:
            if event.host_application is None or event.host_application.name != app_name:
                return
            if event.source.getRole() != pyatspi.ROLE_MENU_ITEM or event.detail1 != 1:
                return
            parent = event.source.parent
            for i in range(parent.childCount):
                child = parent.getChildAtIndex(i)
                if child.getRole() == pyatspi.ROLE_MENU_ITEM:
                    print(entry(child), flush=True)
            pyatspi.Registry.stop()
        except Exception as error:
            print(f"error|{error}", flush=True)

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    print("listening", flush=True)
    pyatspi.Registry.start()


BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START,
    pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START,
    pyatspi.TEXT_BOUNDARY_LINE_END,
]


def texts(app):
    for node in nodes(app):
        try:
            text = node.queryText()
        except NotImplementedError:
            continue
        whole = text.getText(0, -1)
        for offset in range(len(whole) + 1):
            for boundary in BOUNDARIES:
                text.getTextAtOffset(offset, boundary)
                text.getTextBeforeOffset(offset, boundary)
                text.getTextAfterOffset(offset, boundary)
        words, offset = [], 0
        while offset < len(whole):
            word, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START)
            words.append(word)
            offset = max(end, offset + 1)
        print(f"{node.name}|{whole}|{' '.join(repr(w) for w in words)}", flush=True)


def named(app, role, name):
    for node in nodes(app):
        if node.getRole() == role and node.name == name:
            return node
    sys.exit(f"no {ROLES[role]} {name}")


def listen(app_name):
    # Qt's announcement where Qt has one; elsewhere a notification that
    # appears.
    def heard(event):
        try:
            if event.host_application is None or event.host_application.name != app_name:
                return
            if event.type == "object:announcement":
                print(f"announcement|{event.any_data}", flush=True)
            elif event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1 == 1:
                print(f"announcement|{event.source.name}", flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing", "object:announcement")
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    name, what = sys.argv[1], sys.argv[2]
    if what == "listen":
        listen(name)
    elif what == "tree":
        tree(application(name))
    elif what == "box":
        box(application(name), sys.argv[3])
    elif what == "alert":
        alert(application(name))
    elif what == "texts":
        texts(application(name))
    elif what == "menu":
        menu(name)
    elif what == "set":
        named(application(name), pyatspi.ROLE_TEXT, sys.argv[3]).queryEditableText().setTextContents(sys.argv[4])
    elif what == "press":
        named(application(name), pyatspi.ROLE_PUSH_BUTTON, sys.argv[3]).queryAction().doAction(0)
