# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A speech server for Orca that makes no sound: each line Orca speaks is appended to the file named
by TREVALO_SPOKEN as it is spoken, so that a test can wait for it. Orca logs the same lines in its
debug file, which is written only in blocks."""
import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._server = None

    def getInfo(self):
        return ["silent", "silent"]

    def speak(self, text=None, acss=None, interrupt=True):
        path = os.environ.get("TREVALO_SPOKEN")
        if text and path:
            with open(path, "a", encoding="utf-8") as spoken:
                spoken.write(text + "\n")
