#!/usr/bin/env python3
"""Writes the site of one GEDCOM file with notes and sources and compares it with the file.

    python3 site_fidelity.py KINWEAVE FILE.ged WORK_DIR [--desc-tree]

Exit status: 0 no difference, 1 differences (each printed on one line) or a failed run,
77 when the GEDCOM file is not there (the shared files beside the checkout are optional).
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_site  # noqa: E402

SKIPPED = 77


def main(argv):
    if len(argv) not in (3, 4) or argv[3:] not in ([], ["--desc-tree"]):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    kinweave, gedcom, work = argv[:3]
    if not os.path.isfile(gedcom):
        print("skipped: %s is not there" % gedcom)
        return SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    command = [kinweave, "--quiet", "--program-dir", work, "--notes", "--sources"] + argv[3:]
    run = subprocess.run(command + [gedcom], capture_output=True, text=True)
    if run.returncode != 0:
        print("kinweave ended with status %d:\n%s%s" % (run.returncode, run.stdout, run.stderr))
        return 1
    return compare_site.main([gedcom, work, "--summary"])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
