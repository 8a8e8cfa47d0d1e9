#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""brevant-modbus against pymodbus, a Modbus client that shares no code with
it: inputs set with brevant-sim are read, coils written are seen by
brevant-sim, and what is not served is answered with the right exception.

    real_client_test.py BIN-FOLDER
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from pymodbus.client import ModbusTcpClient

BIN = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
# Long enough never to be reached by a working server; keeps a broken one
# from hanging the run.
SAFETY_LIMIT = 10

ILLEGAL_FUNCTION = 0x01
ILLEGAL_DATA_ADDRESS = 0x02
GATEWAY_TARGET_FAILED = 0x0B


def bits_of(word):
    return [bool(word >> line & 1) for line in range(16)]


class Server:
    """brevant-modbus on a port of its own choosing on the loopback address."""

    def __init__(self, env, *options):
        self.process = subprocess.Popen(
            [os.path.join(BIN, "brevant-modbus"), "--listen", "127.0.0.1:0", *options],
            env=env, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        first = self.process.stderr.readline()
        found = re.search(r"listening on 127\.0\.0\.1:(\d+) ", first)
        if not found:
            self.stop()
            raise AssertionError("brevant-modbus did not start: " + first)
        self.port = int(found.group(1))

    def client(self):
        client = ModbusTcpClient("127.0.0.1", port=self.port, timeout=SAFETY_LIMIT, retries=0)
        if not client.connect():
            raise AssertionError("cannot connect to port %d" % self.port)
        return client

    def stop(self):
        self.process.terminate()
        log = self.process.communicate(timeout=SAFETY_LIMIT)[1]
        return self.process.returncode, log


class RealClientTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="brevant-modbus-test-")
        self.env = dict(os.environ, BREVANT_SIM=os.path.join(self.folder, "cards"),
                        BREVANT_CARDS=os.path.join(self.folder, "no-cards-file"))
        self.sim("reset", "A:1", "B:2")
        self.sim("inputs", "0", "A5C3")
        self.sim("inputs", "1", "8001")
        self.servers = []
        self.clients = []

    def tearDown(self):
        for client in self.clients:
            client.close()
        for server in self.servers:
            status, log = server.stop()
            self.assertEqual(status, 0, log)
        shutil.rmtree(self.folder, ignore_errors=True)

    def sim(self, *args):
        result = subprocess.run([os.path.join(BIN, "brevant-sim"), *args], env=self.env, capture_output=True,
                                text=True, timeout=SAFETY_LIMIT)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def connect(self, *options):
        server = Server(self.env, *options)
        self.servers.append(server)
        client = server.client()
        self.clients.append(client)
        return client

    def assert_exception(self, response, code, what):
        self.assertTrue(response.isError(), what)
        self.assertEqual(response.exception_code, code, what)

    def test_reads_the_inputs_brevant_sim_set(self):
        client = self.connect()
        self.assertEqual(client.read_discrete_inputs(0, 16, slave=1).bits[:16], bits_of(0xA5C3))
        self.assertEqual(client.read_discrete_inputs(0, 16, slave=2).bits[:16], bits_of(0x8001))
        self.assertEqual(client.read_discrete_inputs(15, 1, slave=2).bits[0], True)
        # Units 0 and 255 reach card 0 too.
        for unit in (0, 255):
            self.assertEqual(client.read_discrete_inputs(0, 16, slave=unit).bits[:16], bits_of(0xA5C3), unit)
        self.sim("inputs", "0", "0F0F")
        self.assertEqual(client.read_input_registers(0, 2, slave=1).registers, [0x0F0F, 0x0000])

    def test_writes_the_coils_brevant_sim_shows(self):
        client = self.connect("--writable")
        self.assertFalse(client.write_coil(3, True, slave=1).isError())
        self.assertEqual(self.sim("outputs", "0"), "0008")
        self.assertFalse(client.write_coils(8, [True] * 8, slave=2).isError())
        self.assertEqual(self.sim("outputs", "1"), "FF00")
        self.assertFalse(client.write_register(0, 0xA55A, slave=1).isError())
        self.assertEqual(self.sim("outputs", "0"), "A55A")
        self.assertEqual(client.read_coils(0, 16, slave=1).bits[:16], bits_of(0xA55A))
        self.assertEqual(client.read_holding_registers(0, 1, slave=2).registers, [0xFF00])

    def test_every_unit_serves_the_card_given(self):
        client = self.connect("--card", "1")
        for unit in (1, 2, 17):
            self.assertEqual(client.read_discrete_inputs(0, 16, slave=unit).bits[:16], bits_of(0x8001), unit)

    def test_what_is_not_served_gets_its_exception(self):
        client = self.connect("--writable")
        # A client that counts from 1 asks for inputs 1-16 as addresses 1-16.
        self.assert_exception(client.read_discrete_inputs(1, 16, slave=1), ILLEGAL_DATA_ADDRESS, "inputs 1-16")
        self.assert_exception(client.write_coil(16, True, slave=1), ILLEGAL_DATA_ADDRESS, "coil 16")
        self.assert_exception(client.read_holding_registers(1, 1, slave=1), ILLEGAL_DATA_ADDRESS, "register 1")
        self.assert_exception(client.mask_write_register(0, 0xFFFF, 0, slave=1), ILLEGAL_FUNCTION, "mask write")
        self.assert_exception(client.read_discrete_inputs(0, 16, slave=3), GATEWAY_TARGET_FAILED, "unit 3")
        self.assertEqual(self.sim("outputs", "0"), "0000")

    def test_a_read_only_server_refuses_writes(self):
        client = self.connect()
        self.assert_exception(client.write_coil(0, True, slave=1), ILLEGAL_FUNCTION, "write coil")
        self.assert_exception(client.write_coils(0, [True] * 16, slave=1), ILLEGAL_FUNCTION, "write coils")
        self.assert_exception(client.write_register(0, 1, slave=1), ILLEGAL_FUNCTION, "write register")
        self.assertEqual(self.sim("outputs", "0"), "0000")
        self.assertEqual(client.read_discrete_inputs(0, 8, slave=1).bits, bits_of(0xC3)[:8])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
