#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real stub as a screen reader sees it over AT-SPI.

Run inside a private D-Bus session on an X server (dbus-run-session -- with-xvfb.sh ...):
builds a stub with each default skin and two items served by a private nginx, starts
it, walks its accessibility tree and checks roles, names, states, the field's text and
caret, the table's cells with their column headers and the scroll bar (full skin), the
progress value and the live lines, toggles a check button and selects a row through
AT-SPI, focuses Download and presses it through its action, answers the "Download
completed!" box through its OK button's action, checks that the focus and the field's
editable state came back with events a screen reader acts on, and leaves through the
Exit button's action.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

LIMIT_SECONDS = 60


class Failure(Exception):
    pass


def wait_for(what, check, limit=LIMIT_SECONDS):
    """Asks check until it answers something true, which is returned; an object that
    goes away while check reads the tree counts as not yet."""
    deadline = time.monotonic() + limit
    while True:
        try:
            result = check()
        except GLib.GError:
            # An object went away while it was read (a box closing, a row removed).
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("gave up waiting for " + what)
        pump(0.2)


def pump(seconds):
    """Lets events from the accessibility bus reach their listeners for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


class LiveAnnouncements:
    """The texts inserted into live objects, as a screen reader hears of them."""

    def __init__(self):
        self.texts = []
        pyatspi.Registry.registerEventListener(self.heard, "object:text-changed:insert")

    def heard(self, event):
        try:
            if "live:polite" in event.source.getAttributes():
                self.texts.append(event.any_data)
        except GLib.GError:
            pass  # the object went away meanwhile


class Heard:
    """The events a desktop screen reader acts on, as (type, role, name, detail1): a
    notification showing (which it speaks), a state changing, the caret moving."""

    KINDS = ("object:state-changed:showing", "object:state-changed:editable",
             "object:state-changed:focused")

    def __init__(self):
        self.events = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.heard, kind)

    def heard(self, event):
        try:
            source = event.source
            # A reader drops a focus event from an object that does not say it is focused.
            if event.type.startswith("object:state-changed:focused") and \
                    not source.getState().contains(pyatspi.STATE_FOCUSED):
                return
            self.events.append((event.type, source.getRole(), source.name, event.detail1))
        except GLib.GError:
            pass  # the object went away meanwhile

    def since(self, start, kind):
        return [event for event in self.events[start:] if event[0] == kind and event[3] == 1]


def expect(condition, message):
    if not condition:
        raise Failure(message)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_nginx(folder, files):
    """An nginx on a free loopback port serving files (name -> bytes); (process, port)."""
    www = os.path.join(folder, "www")
    os.makedirs(www)
    for name, data in files.items():
        with open(os.path.join(www, name), "wb") as out:
            out.write(data)
    port = free_port()
    user = "user root root;\n" if os.geteuid() == 0 else ""
    temp_paths = "".join(
        f"    {kind}_temp_path {folder}/{kind};\n"
        for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
    config = (f"daemon off;\nmaster_process off;\nworker_processes 1;\n{user}"
              f"pid {folder}/nginx.pid;\nerror_log {folder}/error.log;\n"
              "events { worker_connections 64; }\nhttp {\n    access_log off;\n"
              f"{temp_paths}    default_type application/octet-stream;\n"
              f"    server {{\n        listen 127.0.0.1:{port};\n        root {www};\n    }}\n}}\n")
    config_path = os.path.join(folder, "nginx.conf")
    with open(config_path, "w") as out:
        out.write(config)
    nginx = subprocess.Popen(["/usr/sbin/nginx", "-q", "-p", folder + "/", "-c", config_path,
                              "-e", os.path.join(folder, "error.log")])

    def listening():
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return True
        except OSError:
            return False

    wait_for("nginx to listen", listening)
    return nginx, port


def build_stub(pack, skins, skin, folder, port, dest):
    """A stub with the default skin; the classic skin has no file list."""
    job = os.path.join(folder, "job.ini")
    list_mode = 2 if skin == "classic" else 0
    with open(job, "w") as out:
        out.write("[Package]\nTitle=Verlo accessibility test\nRevision=1\n"
                  f"DestinationKind=0\nDestinationFolder={dest}\nListMode={list_mode}\n"
                  f"Skin={skins}/{skin}/skin.ini\n"
                  f"[Item1]\nId=1\nUrl=http://127.0.0.1:{port}/one.bin\nSize=3000\n"
                  "Threaded=0\nShowFileNameOnly=1\nComment=The first file\n"
                  f"[Item2]\nId=2\nUrl=http://127.0.0.1:{port}/two.bin\nSize=5000\n"
                  "Threaded=1\nShowFileNameOnly=1\nComment=The second file\n")
    stub = os.path.join(folder, "setup")
    subprocess.run([pack, "build", job, "-o", stub], check=True)
    return stub


def start_stub(stub, folder):
    """The stub with its own temporary, state and runtime folders and the AT bridge on."""
    env = dict(os.environ)
    env.pop("NO_AT_BRIDGE", None)
    for variable in ("TMPDIR", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"):
        path = os.path.join(folder, variable.lower())
        os.makedirs(path, mode=0o700)
        env[variable] = path
    return subprocess.Popen([stub], env=env)


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node):
    """Every object below node, read afresh from the application."""
    node.clear_cache()
    found = []
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def has_state(node, state):
    node.clear_cache()
    return node.getState().contains(state)


def do_action(node, name):
    """Asks for the action; the object may be gone once it has run (a box's button)."""
    label = node.name
    action = node.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    expect(name in names, f"{label} offers {names}, not {name}")
    expect(action.doAction(names.index(name)), f"{label} refused {name}")


def check_tree(app, dest, skin):
    frame = wait_for("the frame", lambda: find(app, pyatspi.ROLE_FRAME,
                                                "Verlo accessibility test"))
    download = wait_for("the Download button",
                        lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Download"))
    wait_for("Download to be enabled", lambda: has_state(download, pyatspi.STATE_ENABLED))
    expect(download.description == "Start the download", "Download's description")
    for name in ("Browse...", "Exit", "Close", "Minimize", "About Verlo"):
        button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
        expect(button is not None, f"push button {name}")
        expect(has_state(button, pyatspi.STATE_SHOWING), f"{name} is showing")
    # The bottom button says what it is, its tooltip describes it; the title bar's cross
    # is the window's close button.
    for name, description in (("Exit", "Stop and close the window"), ("Close", "Exit")):
        button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
        expect(button.description == description, f"{name}'s description")
    for name in ("Restart", "Overwrite", "Open files"):
        check = find(frame, pyatspi.ROLE_CHECK_BOX, name)
        expect(check is not None, f"check button {name}")
        expect(has_state(check, pyatspi.STATE_CHECKABLE), f"{name} is checkable")
        expect(not has_state(check, pyatspi.STATE_CHECKED), f"{name} starts unchecked")

    field = find(frame, pyatspi.ROLE_ENTRY, "Save to")
    expect(field is not None, "the Save to field")
    text = field.queryText()
    expect(text.getText(0, -1) == dest, "the field holds the destination")
    expect(text.characterCount == len(dest), "the field counts its characters")
    expect(text.caretOffset == 0, "the caret stands at the start of the field")
    last = len(dest) - 1
    expect(text.getTextAtOffset(last, pyatspi.TEXT_BOUNDARY_CHAR) == (dest[-1], last, last + 1),
           "the field reads its last character")
    expect(text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START) == (dest, 0, len(dest)),
           "the field reads its line")
    expect(has_state(field, pyatspi.STATE_EDITABLE), "the field is editable")

    # The status line (and the file's comment line with the file list) are live: desktop
    # readers speak them as notifications.
    live = [node for node in descendants(frame) if "live:polite" in node.getAttributes()]
    expect(len(live) == (2 if skin == "full" else 1), f"{len(live)} live lines")
    expect(all(node.getRole() == pyatspi.ROLE_NOTIFICATION for node in live),
           "the live lines are notifications")
    for node in descendants(frame):
        if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_NOTIFICATION):
            expect(not has_state(node, pyatspi.STATE_FOCUSABLE), f"{node.name} not focusable")
    expect(find(frame, pyatspi.ROLE_PROGRESS_BAR, "Download progress") is not None,
           "the progress bar")
    return frame


def check_table(frame):
    table_object = find(frame, pyatspi.ROLE_TABLE, "Files")
    expect(table_object is not None, "the Files table")
    table = table_object.queryTable()
    wait_for("two rows", lambda: table_object.clear_cache() or table.nRows == 2)
    expect(table.nColumns == 4, "four columns")
    headers = [table.getColumnHeader(column).name for column in range(table.nColumns)]
    expect(headers == ["File", "Size", "Downloaded", "Status"], f"headers {headers}")
    row = [table.getAccessibleAt(0, column).name for column in range(table.nColumns)]
    expect(row[0] == "one.bin" and row[1] == "3,000", f"first row {row}")
    # A reader says a cell with its column's header, which the cell names itself.
    cell = table.getAccessibleAt(0, 1).queryTableCell()
    expect([header.name for header in cell.columnHeaderCells] == ["Size"],
           "the size cell's column header")
    scroll = find(frame, pyatspi.ROLE_SCROLL_BAR, "Files")
    expect(scroll is not None, "the file list's scroll bar")
    value = scroll.queryValue()
    expect(value.minimumValue <= value.currentValue <= value.maximumValue,
           "the scroll bar's value in its range")
    expect(table.isRowSelected(0), "the first row starts selected")
    table.addRowSelection(1)
    wait_for("the second row to be selected",
             lambda: table_object.clear_cache() or table.isRowSelected(1))
    wait_for("the comment line to follow",
             lambda: find(frame, pyatspi.ROLE_NOTIFICATION, "The second file"))
    return table_object


def toggle_restart(frame):
    restart = find(frame, pyatspi.ROLE_CHECK_BOX, "Restart")
    do_action(restart, "toggle")
    wait_for("Restart to be checked", lambda: has_state(restart, pyatspi.STATE_CHECKED))
    do_action(restart, "toggle")
    wait_for("Restart to be unchecked",
             lambda: not has_state(restart, pyatspi.STATE_CHECKED))


def download(app, frame, dest, announcements, heard, has_list):
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Download")
    expect(button.queryComponent().grabFocus(), "Download takes the focus")
    wait_for("Download to have the focus", lambda: has_state(button, pyatspi.STATE_FOCUSED))
    start = len(heard.events)
    do_action(button, "click")

    def completed_box():
        for node in descendants(app):
            if node.getRole() == pyatspi.ROLE_LABEL and node.name == "Download completed!":
                return node
        return None

    box = wait_for("the Download completed! box", completed_box)
    parent = box
    while parent.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
        parent = parent.parent
    ok = [node for node in descendants(parent) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    expect(len(ok) == 1, "the box has one button")
    do_action(ok[0], "click")

    for name, size in (("one.bin", 3000), ("two.bin", 5000)):
        path = os.path.join(dest, name)
        expect(os.path.getsize(path) == size, f"{name} downloaded whole")
    value = find(frame, pyatspi.ROLE_PROGRESS_BAR, "Download progress").queryValue()
    expect(value.currentValue == value.maximumValue > 0, "the bar is full")
    wait_for("the status line to announce the run",
             lambda: "Downloading..." in announcements.texts)
    showing = "object:state-changed:showing"
    wait_for("the status line to show as a notification",
             lambda: any(event[1] == pyatspi.ROLE_NOTIFICATION
                         for event in heard.since(start, showing)))
    # The run disabled the field and the button; a reader that knew them hears them back.
    wait_for("the field to tell it is editable again",
             lambda: any(event[1] == pyatspi.ROLE_ENTRY
                         for event in heard.since(start, "object:state-changed:editable")))
    # After the box the focus is on a control of the window, and that control is the
    # last focus a reader hears of, not the panel the controls are drawn in: the file list,
    # which the end of the run focuses, or else Download, which had the focus before the
    # run disabled it.
    role, name = (pyatspi.ROLE_TABLE, "Files") if has_list else (pyatspi.ROLE_PUSH_BUTTON,
                                                                "Download")
    control = find(frame, role, name)

    def focus_returned():
        events = heard.since(start, "object:state-changed:focused")
        return events and events[-1][1:3] == (role, name) and \
            has_state(control, pyatspi.STATE_FOCUSED)

    wait_for(f"the focus back on {name}", focus_returned)


def check_row_after_download(table_object):
    table = table_object.queryTable()
    table_object.clear_cache()
    cells = [table.getAccessibleAt(1, column).name for column in range(table.nColumns)]
    expect(cells[2] == "5,000", f"the second row counts its bytes: {cells}")


def run_stub(args, skin, folder, port, announcements, heard):
    """One stub with the skin, from its start to its Exit button."""
    dest = os.path.join(folder, "dest")
    os.makedirs(dest)
    stub = build_stub(args.pack, args.skins, skin, folder, port, dest)
    stub_process = start_stub(stub, folder)
    try:
        app = wait_for("the stub on the accessibility bus",
                       lambda: application_of(stub_process.pid))
        frame = check_tree(app, dest, skin)
        print(f"{skin}: roles, names and states as expected")
        table_object = check_table(frame) if skin == "full" else None
        if table_object is not None:
            print(f"{skin}: table headers, cells and row selection as expected")
        toggle_restart(frame)
        print(f"{skin}: check button toggled through its action")
        download(app, frame, dest, announcements, heard, table_object is not None)
        if table_object is not None:
            check_row_after_download(table_object)
        print(f"{skin}: download started and confirmed through actions, the status announced")
        do_action(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit"), "click")
        code = stub_process.wait(timeout=LIMIT_SECONDS)
        expect(code == 0, f"the stub ended with {code}")
    finally:
        if stub_process.poll() is None:
            stub_process.kill()
            stub_process.wait()


def run(args, folder):
    nginx, port = start_nginx(os.path.join(folder, "nginx"),
                              {"one.bin": b"a" * 3000, "two.bin": b"b" * 5000})
    # Listening from the start: the application learns of listeners through the bus.
    announcements = LiveAnnouncements()
    heard = Heard()
    try:
        for skin in ("full", "classic"):
            announcements.texts.clear()
            skin_folder = os.path.join(folder, skin)
            os.makedirs(skin_folder)
            run_stub(args, skin, skin_folder, port, announcements, heard)
    finally:
        nginx.kill()
        nginx.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pack", required=True, help="verlo-pack")
    parser.add_argument("--skins", required=True, help="the default skins' folder")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="verlo-a11y-")
    try:
        run(args, folder)
    except Failure as failure:
        print("FAILED: " + str(failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
