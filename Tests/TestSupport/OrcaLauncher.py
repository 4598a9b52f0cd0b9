# Starts Debian's Orca for one test's desktop: its own command (/usr/bin/orca)
# with the arguments given, except that it neither refuses to start beside
# other tests' Orcas (the command asks pgrep for any process of the user named
# "orca", whatever desktop or bus it reads) nor keeps its debug log in a
# buffer, so that each line is in the file as Orca presents it; and it
# speaks to no device: what it would say is in its log all the same.
# Run with Orca's own interpreter, /usr/bin/python3.
import builtins
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
spec = importlib.util.spec_from_loader("orca_command", loader)
command = importlib.util.module_from_spec(spec)
loader.exec_module(command)

from orca import settings

settings.speechServerFactory = None
settings.speechFactoryModules = []
# Nor does it look for a braille display, which a test's desktop has none of.
settings.enableBraille = False
command.otherOrcas = lambda: []
# The command opens its --debug-file with the open() its module finds.
command.open = lambda path, mode="r": builtins.open(path, mode, buffering=1)

sys.argv = ["orca"] + sys.argv[1:]
sys.exit(command.main())
