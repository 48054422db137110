#!/usr/bin/env python3
"""The link check itself: it must find each kind of broken link and pass a tree without one."""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_links  # noqa: E402


class AnchorRule(unittest.TestCase):
    def test_lower_case_with_spaces_to_hyphens(self):
        self.assertEqual(check_links.anchor_of('Quick start'), 'quick-start')

    def test_punctuation_is_dropped_and_hyphens_kept(self):
        self.assertEqual(check_links.anchor_of('Worked example: a season on a DVD-5'),
                         'worked-example-a-season-on-a-dvd-5')
        self.assertEqual(check_links.anchor_of('Per user, from the build folder'),
                         'per-user-from-the-build-folder')

    def test_markup_is_dropped(self):
        self.assertEqual(check_links.anchor_of('The `dev` preset'), 'the-dev-preset')
        self.assertEqual(check_links.anchor_of('See [Install](install.md) first'),
                         'see-install-first')


class SourceTree(unittest.TestCase):
    """A README.md and a docs/ folder written for each test."""

    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self._folder.name).resolve()
        (self.root / 'docs' / 'screenshots').mkdir(parents=True)
        (self.root / 'docs' / 'screenshots' / 'window.png').write_bytes(b'\x89PNG')
        self.write('docs/guide.md', '# Guide\n\n## Two words\n\n## Again\n\n## Again\n')

    def tearDown(self):
        self._folder.cleanup()

    def write(self, name, text):
        (self.root / name).write_text(text, encoding='utf-8')

    def problems(self, name):
        return [(line, target, reason) for line, target, reason
                in check_links.broken_links(self.root / name, self.root)]

    def run_check(self):
        with contextlib.redirect_stdout(io.StringIO()), \
                contextlib.redirect_stderr(io.StringIO()) as errors:
            status = check_links.main(['check_links.py', str(self.root)])
        return status, errors.getvalue()


class GoodLinks(SourceTree):
    def test_pages_pictures_and_anchors_that_exist_pass(self):
        self.write('README.md', '\n'.join([
            '# Title',
            '![A window](docs/screenshots/window.png)',
            'See [the guide](docs/guide.md), [two words](docs/guide.md#two-words),',
            '[the second Again](docs/guide.md#again-1), [the title](#title),',
            '[the docs folder](docs/) and <img src="docs/screenshots/window.png">.',
            '']))
        self.write('docs/other.md', '[Back](../README.md#title), [a picture](screenshots/window.png)\n')
        self.assertEqual(self.problems('README.md'), [])
        self.assertEqual(self.problems('docs/other.md'), [])
        self.assertEqual(self.run_check()[0], 0)

    def test_links_to_other_sites_and_links_in_code_are_not_followed(self):
        self.write('README.md', '\n'.join([
            '[A site](https://example.org/missing.md#nowhere), [mail](mailto:a@example.org)',
            'In code: `[not a link](missing.md)`',
            '```',
            '[not a link either](missing.md)',
            '```',
            '']))
        self.assertEqual(self.problems('README.md'), [])


class BrokenLinks(SourceTree):
    def test_a_missing_page_is_reported_with_its_line(self):
        self.write('README.md', '# Title\n\nSee [the guide](docs/gide.md).\n')
        self.assertEqual(self.problems('README.md'), [(3, 'docs/gide.md', 'no such file')])

    def test_a_missing_picture_is_reported(self):
        self.write('README.md', '![A window](docs/screenshots/windw.png)\n')
        self.assertEqual(self.problems('README.md'),
                         [(1, 'docs/screenshots/windw.png', 'no such file')])

    def test_a_picture_linked_as_from_the_source_folder_in_docs_is_reported(self):
        self.write('README.md', '# Title\n')
        self.write('docs/other.md', '![A window](docs/screenshots/window.png)\n')
        self.assertEqual(self.problems('docs/other.md'),
                         [(1, 'docs/screenshots/window.png', 'no such file')])

    def test_an_html_picture_that_is_missing_is_reported(self):
        self.write('README.md', '<img src="docs/screenshots/gone.png" alt="">\n')
        self.assertEqual(self.problems('README.md'),
                         [(1, 'docs/screenshots/gone.png', 'no such file')])

    def test_an_anchor_without_its_heading_is_reported(self):
        self.write('README.md', '\n'.join([
            '# Title',
            '[one](docs/guide.md#three-words), [two](#titel), [three](docs/guide.md#again-2)',
            '']))
        self.assertEqual(self.problems('README.md'), [
            (2, 'docs/guide.md#three-words', 'no such heading'),
            (2, '#titel', 'no such heading'),
            (2, 'docs/guide.md#again-2', 'no such heading')])

    def test_a_heading_inside_code_makes_no_anchor(self):
        self.write('README.md', '```sh\n# comment\n```\n[a comment](#comment)\n')
        self.assertEqual(self.problems('README.md'), [(4, '#comment', 'no such heading')])

    def test_a_link_out_of_the_source_tree_is_reported(self):
        self.write('README.md', '[outside](../)\n')
        self.assertEqual(self.problems('README.md'), [(1, '../', 'outside the source tree')])

    def test_the_check_fails_on_a_broken_link_in_any_docs_page(self):
        self.write('README.md', '[guide](docs/guide.md)\n')
        self.write('docs/other.md', 'See [the install](install.md).\n')
        status, errors = self.run_check()
        self.assertEqual(status, 1)
        self.assertIn('docs/other.md:1: install.md: no such file', errors)

    def test_the_check_fails_without_a_readme(self):
        status, errors = self.run_check()
        self.assertEqual(status, 1)
        self.assertIn('README.md: missing', errors)


if __name__ == '__main__':
    unittest.main()
