#!/usr/bin/python3
"""A desktop portal's Settings interface on the session bus, for the reduced-motion tests.

Usage: fake_portal.py VALUE|none
Owns org.freedesktop.portal.Desktop and answers Read("org.freedesktop.appearance",
"reduced-motion") with the uint32 VALUE, or with the portal's NotFound error for "none"; prints
"ready" once it owns its name. Each line "VALUE" on its standard input changes the setting and
emits SettingChanged, as a portal does when the desktop's setting changes.
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
PATH = "/org/freedesktop/portal/desktop"
NAMESPACE, KEY = "org.freedesktop.appearance", "reduced-motion"


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    state = {"value": None if argv[1] == "none" else int(argv[1])}
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]

    def call(connection, sender, path, interface, method, parameters, invocation):
        namespace, key = parameters.unpack()
        if method == "Read" and (namespace, key) == (NAMESPACE, KEY) and state["value"] is not None:
            # Read wraps the value in one variant more, as the portals do.
            value = GLib.Variant("v", GLib.Variant("u", state["value"]))
            invocation.return_value(GLib.Variant.new_tuple(value))
        else:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    bus.register_object(PATH, info, call, get_property, None)

    def owned(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                                   owned, lambda *a: loop.quit())

    def line(channel, condition):
        text = channel.readline()
        if not text:
            loop.quit()
            return False
        state["value"] = int(text)
        bus.emit_signal(None, PATH, "org.freedesktop.portal.Settings", "SettingChanged",
                        GLib.Variant("(ssv)", (NAMESPACE, KEY, GLib.Variant("u", state["value"]))))
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, line)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
