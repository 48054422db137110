#!/usr/bin/env python3
"""Checks the links of README.md and docs/*.md.

Every relative link and picture must name a file or folder that exists, and every #anchor a
heading of the page it points into, by GitHub's rule for a heading's anchor. Links to other sites
are not followed. Prints each broken link with its file and line and exits 1 if there is one.

    check_links.py SOURCE_DIR
"""

import collections
import pathlib
import re
import sys
import urllib.parse

# [text](target) and ![alt](target); the target ends at the first space (a title may follow).
LINK = re.compile(r'!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]*)>?(?:\s+"[^"]*")?\s*\)')
HEADING = re.compile(r'^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$')
FENCE = re.compile(r'^ {0,3}(```|~~~)')
INLINE_CODE = re.compile(r'(`+)(.+?)\1')
# <img src="…"> and <a href="…"> written as HTML.
HTML_LINK = re.compile(r'<(?:img|a)\b[^>]*?\b(?:src|href)\s*=\s*"([^"]*)"', re.IGNORECASE)


def anchor_of(heading):
    """GitHub's anchor of a heading: lower case, markup and punctuation dropped, spaces to hyphens."""
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', heading)  # a link keeps its text
    text = text.replace('`', '').lower()
    text = ''.join(c for c in text if c.isalnum() or c in ' -_')
    return text.replace(' ', '-')


def prose_lines(text):
    """The lines outside fenced code, numbered from 1, with inline code blanked out."""
    in_fence = None
    for number, line in enumerate(text.split('\n'), start=1):
        fence = FENCE.match(line)
        if fence:
            if in_fence is None:
                in_fence = fence.group(1)
            elif fence.group(1) == in_fence:
                in_fence = None
            continue
        if in_fence is None:
            yield number, INLINE_CODE.sub(lambda m: ' ' * len(m.group(0)), line)


def anchors(page):
    """The anchors of a page's headings; a repeated heading gets -1, -2, … as on GitHub."""
    seen = collections.Counter()
    found = set()
    for _, line in prose_lines(page.read_text(encoding='utf-8')):
        heading = HEADING.match(line)
        if heading:
            anchor = anchor_of(heading.group(2))
            found.add(anchor if seen[anchor] == 0 else f'{anchor}-{seen[anchor]}')
            seen[anchor] += 1
    return found


def broken_links(page, root):
    """(line, target, reason) of each broken link of one page."""
    problems = []
    for number, line in prose_lines(page.read_text(encoding='utf-8')):
        for target in [m.group(1) for m in LINK.finditer(line)] + HTML_LINK.findall(line):
            if not target:
                problems.append((number, target, 'empty link'))
                continue
            if re.match(r'^[a-zA-Z][a-zA-Z0-9+.-]*:', target):  # https:, mailto:, …
                continue
            path_part, _, anchor = target.partition('#')
            path = (page.parent / urllib.parse.unquote(path_part)).resolve() if path_part else page
            if not path.exists():
                problems.append((number, target, 'no such file'))
            elif root not in path.parents and path != root:
                problems.append((number, target, 'outside the source tree'))
            elif anchor:
                if path.suffix != '.md' or not path.is_file():
                    problems.append((number, target, 'an anchor into what is no page'))
                elif urllib.parse.unquote(anchor) not in anchors(path):
                    problems.append((number, target, 'no such heading'))
    return problems


def pages(root):
    return [root / 'README.md'] + sorted((root / 'docs').glob('*.md'))


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().split('\n')[-1].strip(), file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1]).resolve()
    checked = 0
    broken = 0
    for page in pages(root):
        if not page.is_file():
            print(f'{page.relative_to(root)}: missing', file=sys.stderr)
            broken += 1
            continue
        checked += 1
        for number, target, reason in broken_links(page, root):
            print(f'{page.relative_to(root)}:{number}: {target}: {reason}', file=sys.stderr)
            broken += 1
    print(f'{checked} pages checked, {broken} broken links')
    return 1 if broken else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
