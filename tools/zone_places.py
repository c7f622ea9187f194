#!/usr/bin/env python3
"""The zone places for the browser page, from the build machine's tz database.

    zone_places.py ZONE_FOLDER OUTPUT

The page has no tz database, so it carries one table in the layout of zone.tab: a line for
each zone name that has a place, with the coordinates the window finds for it on this machine.
That is the place in zone1970.tab, else in zone.tab, of the name itself, else of the zone its
link leads to ("Asia/Calcutta" to "Asia/Kolkata"), so a link gets its target's coordinates and
the page needs no links of its own. The country field is left empty (the reading passes over
it). A machine without the tables writes a table of no places.
"""
import os
import re
import sys

# The coordinates as the program reads them: +DDMM[SS] then +DDDMM[SS].
COORDINATES = re.compile(r'[+-]\d{4}(\d{2})?[+-]\d{5}(\d{2})?')
# A zone name as the program accepts one (see LooksLikeZoneName in src/pc/time_zone.cpp).
NAME = re.compile(r'[A-Za-z][A-Za-z0-9_+\-]*(/[A-Za-z0-9_+\-]+)*')
# Folders of the database that hold copies of it under other names, and files that are no
# zones.
PASSED_OVER = {'posix', 'right', 'localtime', 'posixrules', 'Factory'}


def read_table(path):
    """name -> coordinates of the first line that names it (the program reads the first)."""
    places = {}
    try:
        with open(path, encoding='utf-8', errors='replace') as table:
            for line in table.read().split('\n'):
                if not line or line.startswith('#'):
                    continue
                fields = line.split('\t')
                if len(fields) < 3 or fields[2] in places:
                    continue
                places[fields[2]] = fields[1]
    except OSError:
        pass
    return places


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: zone_places.py ZONE_FOLDER OUTPUT')
    folder, output = sys.argv[1], sys.argv[2]
    tables = [read_table(os.path.join(folder, name)) for name in ('zone1970.tab', 'zone.tab')]

    def place_in_tables(name):
        for table in tables:
            if name in table:
                coordinates = table[name]
                # A line with coordinates that cannot be read gives no place in that table.
                if COORDINATES.fullmatch(coordinates):
                    return coordinates
        return None

    names = set().union(*tables)
    real_folder = os.path.realpath(folder)
    targets = {}
    for top, folders, files in os.walk(folder, followlinks=False):
        relative_top = os.path.relpath(top, folder)
        if relative_top == '.':
            folders[:] = [f for f in folders if f not in PASSED_OVER]
        for file in files:
            name = os.path.normpath(os.path.join(relative_top, file)).replace(os.sep, '/')
            if name in PASSED_OVER or not NAME.fullmatch(name) or len(name) > 64:
                continue
            target = os.path.relpath(os.path.realpath(os.path.join(folder, name)), real_folder)
            names.add(name)
            if not target.startswith('..'):
                targets[name] = target.replace(os.sep, '/')

    lines = ['# Zone places from the tz database (public domain): coordinates and zone name.']
    for name in sorted(names):
        if not NAME.fullmatch(name):
            continue
        coordinates = place_in_tables(name) or place_in_tables(targets.get(name, name))
        if coordinates:
            lines.append(f'\t{coordinates}\t{name}')
    with open(output + '.new', 'w', encoding='utf-8') as out:
        out.write('\n'.join(lines) + '\n')
    os.replace(output + '.new', output)


if __name__ == '__main__':
    main()
