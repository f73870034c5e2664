"""What the Python checks of the end-to-end scripts share.

check() prints one line a check, 'ok   WHAT' or 'FAIL WHAT', and keeps the
failed ones; finish() ends the script with 1 when any failed, else 0.
"""
import re
import sys
import zipfile

failures = []


def check(what, ok):
    print(('ok   ' if ok else 'FAIL ') + what)
    if not ok:
        failures.append(what)


def finish():
    sys.exit(1 if failures else 0)


def odt_part(odt, name='content.xml'):
    """The text of one XML part of an OpenDocument file."""
    return zipfile.ZipFile(odt).read(name).decode('utf-8')


def untagged(xml):
    """The XML with its tags taken out."""
    return re.sub(r'<[^>]+>', '', xml)
