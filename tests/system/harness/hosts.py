"""Further machines on a test's LAN, each a network namespace with a cable to one switch."""

import itertools
import os
import subprocess

from .waiting import wait_until

_SWITCH = "switch0"
_numbers = itertools.count(2)


def _ip(*commands, prefix=()):
    path = f"{os.environ['PATH']}:/usr/sbin:/sbin"
    subprocess.run([*prefix, "ip", "-batch", "-"], input="\n".join(commands), text=True, check=True, env={"PATH": path})


class Host:
    """Exists for the length of a `with` block. A command that begins with `prefix` runs on it."""

    def __enter__(self):
        number = next(_numbers)
        if number == 2:  # lan1 is the far end of the test's own cable.
            _ip(f"link add {_SWITCH} type bridge", f"link set lan1 master {_SWITCH}", f"link set {_SWITCH} up")
        self.address = f"10.77.0.{number}"
        self._port = f"port{number}"

        # The namespace lasts as long as this process, which ends with its input and so cannot outlive the test.
        self._keeper = subprocess.Popen(["unshare", "--net", "cat"], stdin=subprocess.PIPE)
        namespace = f"/proc/{self._keeper.pid}/ns/net"
        wait_until(lambda: os.readlink(namespace) != os.readlink("/proc/self/ns/net"), "the namespace")
        self.prefix = ["nsenter", f"--net={namespace}"]

        _ip(f"link add {self._port} type veth peer name eth0 netns {self._keeper.pid}",
            f"link set {self._port} master {_SWITCH} up")
        _ip("link set lo up", f"address add {self.address}/24 broadcast 10.77.0.255 dev eth0", "link set eth0 up",
            "route add default dev eth0", prefix=self.prefix)
        return self

    def __exit__(self, *error):
        self._keeper.communicate()

    def unplug(self):
        """At the switch, so the host keeps its address and its connections die without a word."""
        _ip(f"link set {self._port} down")

    def plug_in(self):
        _ip(f"link set {self._port} up")
