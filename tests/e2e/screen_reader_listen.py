#!/usr/bin/python3
"""Listens on the accessibility bus as a screen reader does and writes one line a heard event
to the file named: its type, its source's role, name and path on the bus, and detail1,
separated by tabs. "READY" comes first, once the registry knows what is listened for."""

import sys

import pyatspi

EVENTS = (
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:property-change:accessible-name",
)


def main():
    out = open(sys.argv[1], "a", buffering=1, encoding="utf-8")

    def heard(event):
        source = event.source
        try:
            role, name = source.getRoleName(), source.name
        except Exception as gone:  # the source went before it was asked
            role, name = "gone", str(gone)
        out.write("%s\t%s\t%s\t%s\t%d\n" % (event.type, role, name, source.path, event.detail1))

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    out.write("READY\n")
    pyatspi.Registry.start()


main()
