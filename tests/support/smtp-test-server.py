#!/usr/bin/python3
"""A real SMTP server on 127.0.0.1 for the mail tests, built on aiosmtpd.

It listens on a port the kernel picks (or on --port), prints "ready PORT"
once it does, and writes what happens, one JSON object a line, to the file
named by --record:

  {"event": "connect"}
  {"event": "command", "line": "MAIL FROM:<a@example.org>", "tls": false}
  {"event": "reply", "line": "250 OK", "tls": false}
  {"event": "auth", "mechanism": "PLAIN", "user": "name", "accepted": true}
  {"event": "message", "from": "...", "to": ["..."], "data": "..."}
  {"event": "stall", "at": "mail"}

Command verbs are upper-cased; AUTH is recorded as its verb and mechanism
only, and an attempt by its user name, so no password ever reaches the file.
A message is recorded only when it is accepted; its data is as the client
sent it, dot-stuffing undone, line ends kept.
"""

import argparse
import asyncio
import ctypes
import json
import logging
import signal
import ssl
import warnings

from aiosmtpd.smtp import ALLOWED_BEFORE_STARTTLS, SMTP, AuthResult

REFUSED = "550 5.1.1 <{}>: Recipient address rejected: User unknown"
GREYLISTED = "450 4.7.1 <{}>: Recipient address rejected: Greylisted, try again later"
TRY_AGAIN = "451 4.3.0 Try again later"
TLS_FIRST = "530 Must issue a STARTTLS command first"
EHLO_REFUSED = "502 5.5.1 EHLO not implemented"
STARTTLS_REFUSED = "454 4.7.0 TLS not available due to temporary reason"
GARBAGE = b"\x00\xff garbage that never ends a line"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--record", required=True, metavar="FILE")
    parser.add_argument("--port", type=int, default=0,
                        help="listen on this port rather than one the kernel picks")
    parser.add_argument("--refuse-recipient", action="append", default=[], metavar="ADDR",
                        help="answer RCPT TO this address with a permanent 550")
    parser.add_argument("--greylist-recipient", action="append", default=[], metavar="ADDR",
                        help="answer the first RCPT TO this address with a 450, accept it later")
    parser.add_argument("--temporary-failure", type=int, default=0, metavar="N",
                        help="answer the end of the first N messages' DATA with a 451")
    parser.add_argument("--auth", metavar="USER:PASSWORD",
                        help="offer AUTH PLAIN and LOGIN and require it before MAIL")
    parser.add_argument("--auth-always-fails", action="store_true",
                        help="refuse every AUTH, whatever the credentials")
    parser.add_argument("--auth-over-plain-text", action="store_true",
                        help="offer and take AUTH on a connection without TLS")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"),
                        help="offer STARTTLS with this certificate and key")
    parser.add_argument("--require-tls", action="store_true",
                        help="refuse all but EHLO, NOOP and QUIT before STARTTLS")
    parser.add_argument("--drop-in-data", type=int, default=0, metavar="N",
                        help="in the first N DATA phases, close the connection after one line")
    parser.add_argument("--silent-quit", action="store_true",
                        help="never answer QUIT and keep the connection open")
    parser.add_argument("--refuse-ehlo", action="store_true",
                        help="answer EHLO with a 502, so that the client greets with HELO")
    parser.add_argument("--refuse-starttls", action="store_true",
                        help="answer STARTTLS with a 454 (offered with --tls)")
    parser.add_argument("--stall-at", choices=["greeting", "mail", "data-end"],
                        help="say nothing at this point: before the greeting, after MAIL, or after "
                             "the end of the data (the message is then never accepted)")
    parser.add_argument("--stall-seconds", type=float, metavar="S",
                        help="go on after S seconds of a --stall-at (never, if not given)")
    parser.add_argument("--garbage-at-mail", action="store_true",
                        help="answer MAIL with bytes that never end a line, then say nothing")
    parser.add_argument("--lose-reply-after-data", type=int, default=0, metavar="N",
                        help="accept the first N messages but close the connection before saying so")
    arguments = parser.parse_args()
    if arguments.require_tls and not arguments.tls:
        parser.error("--require-tls needs --tls")
    if arguments.refuse_starttls and not arguments.tls:
        parser.error("--refuse-starttls needs --tls")
    return arguments


class Record:
    def __init__(self, path):
        self._file = open(path, "a", encoding="utf-8")

    def write(self, **event):
        # One flushed line per event, so a test polling the file never waits
        # on a buffer and never reads half an event.
        self._file.write(json.dumps(event) + "\n")
        self._file.flush()


async def stall(record, at, seconds):
    """Records that the server stops talking at this point, then waits."""
    record.write(event="stall", at=at)
    if seconds is None:
        await asyncio.Event().wait()
    else:
        await asyncio.sleep(seconds)


class Handler:
    """The server's answers to recipients and messages.

    One for the whole server, so that what fails only the first times counts
    across connections, as a client's retries come on new ones.
    """

    def __init__(self, arguments, record):
        self._record = record
        self._refused = set(arguments.refuse_recipient)
        self._greylisted = set(arguments.greylist_recipient)
        self._temporary_failures = arguments.temporary_failure
        self._drops = arguments.drop_in_data
        self._lost_replies = arguments.lose_reply_after_data
        self._stall_at_end = arguments.stall_at == "data-end"

    def drops_this_data(self):
        if self._drops > 0:
            self._drops -= 1
            return True
        return False

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self._refused:
            return REFUSED.format(address)
        if address in self._greylisted:
            self._greylisted.discard(address)
            return GREYLISTED.format(address)
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(rcpt_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self._stall_at_end:
            await stall(self._record, "data-end", None)
        if self._temporary_failures > 0:
            self._temporary_failures -= 1
            return TRY_AGAIN
        self._record.write(event="message", **{
            "from": envelope.mail_from,
            "to": envelope.rcpt_tos,
            "data": envelope.original_content.decode("utf-8", errors="replace"),
        })
        if self._lost_replies > 0:
            self._lost_replies -= 1
            server.transport.abort()
            raise asyncio.CancelledError()
        return "250 OK"


class Authenticator:
    def __init__(self, arguments, record):
        self._record = record
        user, _, password = (arguments.auth or "").partition(":")
        self._credentials = None if arguments.auth_always_fails else (user.encode(), password.encode())

    def __call__(self, server, session, envelope, mechanism, auth_data):
        accepted = (auth_data.login, auth_data.password) == self._credentials
        self._record.write(event="auth", mechanism=mechanism,
                           user=auth_data.login.decode("utf-8", errors="replace"), accepted=accepted)
        return AuthResult(success=accepted, handled=False)


class RecordingSMTP(SMTP):
    """aiosmtpd's SMTP, recording each command and reply and misbehaving on request."""

    def __init__(self, handler, arguments, record, **options):
        super().__init__(handler, **options)
        self._record = record
        self._require_tls = arguments.require_tls
        self._silent_quit = arguments.silent_quit
        self._refuse_ehlo = arguments.refuse_ehlo
        self._refuse_starttls = arguments.refuse_starttls
        self._stall_at = arguments.stall_at
        self._stall_seconds = arguments.stall_seconds
        self._garbage_at_mail = arguments.garbage_at_mail
        self._greeted = False
        self._ended_recorded = False
        # aiosmtpd dispatches each command through this table; wrapping its
        # entries sees every command it knows, with no copy of its loop.
        self._smtp_methods = {verb: self._recorded(verb, method) for verb, method in self._smtp_methods.items()}

    def _under_tls(self):
        return self._tls_protocol is not None

    def _recorded(self, verb, method):
        async def run(arg):
            line = verb if arg is None else f"{verb} {arg}"
            if verb == "AUTH" and arg:
                line = f"AUTH {arg.split()[0]}"  # never the initial response: it holds the password
            self._record.write(event="command", line=line, tls=self._under_tls())
            # aiosmtpd's own require_starttls refuses before dispatch, where
            # the command would go unrecorded; the same check here sees it.
            if self._require_tls and not self._under_tls() and verb not in ALLOWED_BEFORE_STARTTLS:
                return await self.push(TLS_FIRST)
            if verb == "QUIT" and self._silent_quit:
                return None
            if verb == "EHLO" and self._refuse_ehlo:
                return await self.push(EHLO_REFUSED)
            if verb == "STARTTLS" and self._refuse_starttls:
                return await self.push(STARTTLS_REFUSED)
            if verb == "MAIL" and self._stall_at == "mail":
                await stall(self._record, "mail", self._stall_seconds)
            if verb == "MAIL" and self._garbage_at_mail:
                self.transport.write(GARBAGE)
                await stall(self._record, "mail", None)
            if verb == "DATA" and self.envelope.rcpt_tos and self.event_handler.drops_this_data():
                await self.push("354 End data with <CR><LF>.<CR><LF>")
                await self._reader.readuntil(b"\r\n")
                self.transport.abort()
                # Ends this connection's handling at once, as aiosmtpd does on
                # a lost connection; it would otherwise read the rest of the
                # message already received as commands.
                raise asyncio.CancelledError()
            return await method(arg)

        return run

    def connection_made(self, transport):
        # STARTTLS makes a second connection_made on the same connection.
        if self._original_transport is None:
            self._record.write(event="connect")
        super().connection_made(transport)

    def _ended(self):
        # Once per connection, also after STARTTLS: aiosmtpd handles nothing
        # more on it from the client's end of data or the loss, whichever
        # comes first (a stalled greeting keeps the transport half open).
        if not self._ended_recorded:
            self._ended_recorded = True
            self._record.write(event="disconnect")

    def eof_received(self):
        self._ended()
        return super().eof_received()

    def connection_lost(self, error):
        self._ended()
        super().connection_lost(error)

    async def push(self, status):
        if not self._greeted:
            self._greeted = True
            if self._stall_at == "greeting":
                await stall(self._record, "greeting", self._stall_seconds)
        text = status.decode("ascii", errors="replace") if isinstance(status, bytes) else status
        self._record.write(event="reply", line=text, tls=self._under_tls())
        await super().push(status)


def tls_context(arguments):
    if not arguments.tls:
        return None
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(*arguments.tls)
    return context


async def serve(arguments):
    record = Record(arguments.record)
    handler = Handler(arguments, record)
    offers_auth = arguments.auth or arguments.auth_always_fails
    authenticator = Authenticator(arguments, record) if offers_auth else None
    context = tls_context(arguments)
    loop = asyncio.get_running_loop()

    def connection():
        return RecordingSMTP(
            handler, arguments, record,
            # A fixed name: the default asks DNS for this host's, which a
            # machine without a network may take long to answer.
            hostname="localhost",
            tls_context=context,
            authenticator=authenticator,
            auth_required=authenticator is not None,
            auth_require_tls=not arguments.auth_over_plain_text,
            loop=loop)

    server = await loop.create_server(connection, host="127.0.0.1", port=arguments.port)
    print(f"ready {server.sockets[0].getsockname()[1]}", flush=True)
    await server.serve_forever()


def end_with_the_test():
    """A test that crashes runs no destructor: go when it goes (PR_SET_PDEATHSIG)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM, 0, 0, 0)


def main():
    arguments = parse_arguments()
    end_with_the_test()
    # Plain-text AUTH is asked for on purpose here; aiosmtpd's warnings about
    # it would only bury a test's own output.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    asyncio.run(serve(arguments))


if __name__ == "__main__":
    main()
