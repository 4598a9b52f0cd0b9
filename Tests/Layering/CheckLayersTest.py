#!/usr/bin/env python3
"""scripts/check-layers against small trees: what it lets pass and what it names."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-layers')

LAYERS = '''
# lowest first
core Support
core Chats
core Contracts

module HTTP
module Providers -> HTTP
module Agents
module App -> *
'''

CLEAN = {
    'Sources/Core/Support/Text.h': '',
    'Sources/Core/Chats/Chat.h': '#include "Core/Support/Text.h"\n#include "Core/Chats/Chat.h"\n',
    'Sources/Core/Contracts/ChatArchiving.h': '#include "Core/Chats/Chat.h"\n',
    'Sources/HTTP/Loader.h': '#include "Core/Support/Text.h"\n',
    'Sources/Providers/Client.cpp': '#include "Client.h"\n#include "HTTP/Loader.h"\n#include "moc_Client.cpp"\n',
    'Sources/Providers/Client.h': '#include <QString>\n',
    'Sources/Agents/Keeper.cpp': '#include "Core/Contracts/ChatArchiving.h"\n',
    'Sources/App/main.cpp': '#include "Agents/Keeper.h"\n#include "Providers/Client.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, layers=LAYERS):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, 'docs'))
            with open(os.path.join(root, 'docs', 'architecture.md'), 'w') as docs:
                docs.write('# Architecture\n\n```layers' + layers + '```\n' if layers is not None else '# Architecture\n')
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w') as out:
                    out.write(text)
            result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            return result.returncode, result.stdout + result.stderr

    def test_a_tree_that_keeps_the_order_passes(self):
        self.assertEqual(self.run_check(CLEAN), (0, ''))

    def test_each_break_is_named_with_its_file_line_and_include(self):
        cases = [
            ('an upward include between core domains',
             'Sources/Core/Support/Text.h', '#include "Core/Chats/Chat.h"\n',
             'Sources/Core/Support/Text.h:1: includes "Core/Chats/Chat.h": Support may not include Chats, '
             'which comes after it in the order'),
            ('the core including a module',
             'Sources/Core/Chats/Chat.h', '#include "Agents/Keeper.h"\n',
             'Sources/Core/Chats/Chat.h:3: includes "Agents/Keeper.h": the core includes no module'),
            ('a module including one it is not allowed',
             'Sources/Agents/Keeper.cpp', '#include "Providers/Client.h"\n',
             'Sources/Agents/Keeper.cpp:2: includes "Providers/Client.h": Agents may include Core and nothing else, '
             'not Providers'),
            ('an allowed edge does not open the reverse one',
             'Sources/HTTP/Loader.h', '#include "Providers/Client.h"\n',
             'Sources/HTTP/Loader.h:2: includes "Providers/Client.h": HTTP may include Core and nothing else'),
            ('a relative include reaching into another module',
             'Sources/Agents/Keeper.cpp', '#include "../Providers/Client.h"\n',
             'Sources/Agents/Keeper.cpp:2: includes "../Providers/Client.h": Agents may include'),
        ]
        for name, path, line, message in cases:
            with self.subTest(name):
                files = dict(CLEAN)
                files[path] = files.get(path, '') + line
                code, output = self.run_check(files)
                self.assertEqual(code, 1)
                self.assertIn(message, output)
                self.assertIn('1 include(s) or folder(s) break the layers', output)

    def test_a_folder_missing_from_the_block_fails_with_what_to_add(self):
        files = dict(CLEAN)
        files['Sources/Core/Gadgets/Gadget.h'] = '#include "Core/Contracts/ChatArchiving.h"\n'
        files['Sources/Widgets/Widget.h'] = ''
        code, output = self.run_check(files)
        self.assertEqual(code, 1)
        self.assertIn('Sources/Core/Gadgets: not a core domain of docs/architecture.md; add a "core Gadgets" line', output)
        self.assertIn('Sources/Widgets: not a module of docs/architecture.md; add a "module Widgets" line', output)
        # The unknown domain is reported once, as a folder, not for each include.
        self.assertIn('2 include(s) or folder(s)', output)

    def test_features_of_a_module_include_only_the_top_their_own_and_those_listed(self):
        layers = LAYERS + '''module Home
feature Home/Kit
feature Home/Dock -> Home/Kit
feature Home/Notch -> Home/Kit Home/Dock
'''
        tree = dict(CLEAN)
        tree.update({
            'Sources/Home/State.h': '#include "Core/Chats/Chat.h"\n',
            'Sources/Home/Kit/Style.h': '#include "Home/State.h"\n',
            'Sources/Home/Dock/Views/Face.h': '#include "Home/Kit/Style.h"\n',
            'Sources/Home/Dock/Card.cpp': '#include "Home/State.h"\n#include "Home/Dock/Views/Face.h"\n',
            'Sources/Home/Notch/Window.cpp': '#include "Home/Dock/Card.h"\n#include "Home/Kit/Style.h"\n',
            'Sources/App/main.cpp': '#include "Home/Notch/Window.h"\n',
        })
        self.assertEqual(self.run_check(tree, layers), (0, ''))
        cases = [
            ('a feature including one it does not list',
             'Sources/Home/Dock/Card.cpp', '#include "Home/Notch/Window.h"\n',
             'Sources/Home/Dock/Card.cpp:3: includes "Home/Notch/Window.h": Home/Dock may include the top of '
             'Home, Home/Kit, not Home/Notch'),
            ('a relative include into another feature',
             'Sources/Home/Kit/Style.h', '#include "../Dock/Card.cpp"\n',
             'Sources/Home/Kit/Style.h:2: includes "../Dock/Card.cpp": Home/Kit may include the top of Home, '
             'not Home/Dock'),
            ('the top including a feature',
             'Sources/Home/State.h', '#include "Home/Kit/Style.h"\n',
             'Sources/Home/State.h:2: includes "Home/Kit/Style.h": the top of Home (its shared state) includes '
             'no feature'),
        ]
        for name, path, line, message in cases:
            with self.subTest(name):
                files = dict(tree)
                files[path] = files[path] + line
                code, output = self.run_check(files, layers)
                self.assertEqual(code, 1)
                self.assertIn(message, output)
                self.assertIn('1 include(s) or folder(s) break the layers', output)
        with self.subTest('a folder of the module that is not a feature'):
            files = dict(tree)
            files['Sources/Home/Chat/Page.h'] = ''
            code, output = self.run_check(files, layers)
            self.assertEqual(code, 1)
            self.assertIn('Sources/Home/Chat: not a feature of docs/architecture.md; add a "feature Home/Chat" line',
                          output)

    def test_a_missing_or_malformed_block_is_an_error_of_its_own(self):
        self.assertEqual(self.run_check(CLEAN, layers=None),
                         (2, 'check-layers: docs/architecture.md has no ```layers block\n'))
        code, output = self.run_check(CLEAN, layers='\ncore Support\nlayer Chats\n')
        self.assertEqual(code, 2)
        # The docs' own line: the title, a blank line, the fence, then the block.
        self.assertIn('docs/architecture.md:5: a line of the layers block that is neither', output)


if __name__ == '__main__':
    unittest.main()
