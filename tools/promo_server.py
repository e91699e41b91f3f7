#!/usr/bin/env python3
"""A cross-promotion server to run beside the game: it answers the client's
protocol with four ad sites and serves their files. See promo_server.md.

    python3 tools/promo_server.py [--port 8642] [--splash alternate|full|half]
    TILETOWN_MOREGAME_SERVER=http://127.0.0.1:8642 tools/play.sh

Only the standard library; it listens on 127.0.0.1 only.
"""
import argparse
import hashlib
import http.server
import json
import os
import struct
import sys
import threading
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIP = os.path.join(ROOT, "assets", "Video", "promo_clip.mp4")
API = "/api/sdk/v5/"
SITES = ["Splash_start", "Moregame_home", "RewardVideo_main", "Interstitial_main"]


def png(width, height, field, band=None, band_rows=(0.4, 0.6)):
    """A plain picture: a field, and a pale band across its middle."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    plain = b"\x00" + bytes(field) * width
    striped = b"\x00" + bytes(band or field) * width
    top, bottom = int(height * band_rows[0]), int(height * band_rows[1])
    raw = b"".join(striped if band and top <= y < bottom else plain for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


PALE = (0xFF, 0xF3, 0xE0)


def make_files():
    """The files the ads name, by file name."""
    with open(CLIP, "rb") as f:
        clip = f.read()
    package = b"TileTown sample package: a stand-in for the promoted game's installer.\n" * 64
    return {
        "card.png": png(320, 180, (0xFB, 0x8C, 0x00), PALE),
        "splash_full.png": png(360, 640, (0x1E, 0x88, 0xE5), PALE),
        "splash_half.png": png(640, 360, (0x8E, 0x24, 0xAA), PALE),
        "icon.png": png(128, 128, (0xFF, 0xB3, 0x00)),
        "ending.png": png(360, 640, (0x00, 0x4D, 0x40), PALE, (0.1, 0.2)),
        "clip.mp4": clip,
        "package.apk": package,
    }


def file_object(base, files, name):
    # The hash names the cache file: a new content gets a new name.
    return {"url": f"{base}/files/{name}", "hash": hashlib.sha256(files[name]).hexdigest()[:32]}


def material(ad_id, title, description):
    return {"adId": ad_id, "title": title, "description": description}


class Ads:
    """The ad of each site; the splash alternates between its two forms."""

    def __init__(self, base, files, splash):
        self.base, self.files, self.splash = base, files, splash
        self.splash_count = 0
        self.lock = threading.Lock()

    def f(self, name):
        return file_object(self.base, self.files, name)

    def ad(self, site):
        if site == "Moregame_home":
            m = material(1010, "Puzzle Pets", "Match the pets, save the day")
            m["images"] = [self.f("card.png")]
            return {"siteId": 101, "adFormat": "Native", "targetType": "Url",
                    "url": "https://promo.example/puzzle-pets", "material": m}
        if site == "Splash_start":
            with self.lock:
                full = self.splash == "full" or (self.splash == "alternate" and self.splash_count % 2 == 0)
                self.splash_count += 1
            m = material(1020 if full else 1021, "Garden Gems", "Grow a garden of gems")
            m["images"] = [self.f("splash_full.png" if full else "splash_half.png")]
            m["icon"] = self.f("icon.png")
            info = {"creativeType": 1, "autoCloseDelay": 5, "closeTips": "Skip {0}s"} if full else \
                {"creativeType": 2, "jumpTips": "Tap to see the garden", "adTitle": "New from us"}
            return {"siteId": 102, "adFormat": "Splash", "targetType": "Url",
                    "url": "https://promo.example/garden-gems", "material": m, "adFormatInfo": info}
        if site in ("RewardVideo_main", "Interstitial_main"):
            reward = site == "RewardVideo_main"
            m = material(1030 if reward else 1040, "Star Farm", "Plant, harvest, share")
            m["videoHash"] = self.f("clip.mp4")["hash"]
            m["videoUrl"] = self.f("clip.mp4")["url"]
            m["icon"] = self.f("icon.png")
            m["ending"] = {"background": self.f("ending.png"), "star": 4.5, "comments": "Lovely!"}
            m["buttonText"] = {"initial": "Install", "downloading": "Loading", "completed": "Open"}
            ad = {"siteId": 103 if reward else 104,
                  "adFormat": "RewardVideo" if reward else "Interstitial",
                  "material": m,
                  "adFormatInfo": {"duration": 12, "rewardDelay": 8, "closableDelay": 3, "cardDelay": 2,
                                   "closeTips": "Reward in {0}s", "skipTips": "Skip ({0}s)",
                                   "completeTips": "Reward earned", "aspectRatio": "FitInside"}}
            if reward:
                ad["targetType"] = "Downloadable_App"
                ad["url"] = f"{self.base}/files/package.apk"
                ad["apkSha256"] = hashlib.sha256(self.files["package.apk"]).hexdigest()
            else:
                ad["targetType"] = "Url"
                ad["url"] = "https://promo.example/star-farm"
            return ad
        return None


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A game that quits mid-reply resets its connection: one line, no trace.
        print(f"promo_server: {sys.exc_info()[1]!r} from {client_address[0]}", flush=True)


def make_handler(ads, files, log):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass  # one line a request, written by note()

        def note(self, **entry):
            entry = {"method": self.command, "path": self.path, **entry}
            line = json.dumps(entry, sort_keys=True)
            print(line, flush=True)
            if log:
                with open(log, "a", encoding="utf-8") as out:
                    out.write(line + "\n")

        def reply(self, status, body, kind="application/json"):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            name = self.path[len("/files/"):] if self.path.startswith("/files/") else None
            if name not in files:
                self.note(status=404)
                return self.reply(404, b"not found", "text/plain")
            self.note(status=200, bytes=len(files[name]))
            self.reply(200, files[name], "application/octet-stream")

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            text = self.rfile.read(length).decode("utf-8", "replace")
            try:
                body = json.loads(text)
            except ValueError:
                body = {}
            if not isinstance(body, dict):
                body = {}
            endpoint = self.path[len(API):] if self.path.startswith(API) else ""
            if endpoint == "appLaunch":
                answer = {"code": 0, "msg": "ok", "data": [{"site": s} for s in SITES]}
            elif endpoint == "adList":
                ad = ads.ad(body.get("site"))
                answer = {"code": 0, "data": ad} if ad else {"code": 1, "msg": "no such site"}
            elif endpoint in ("display", "click", "feedback"):
                answer = {"code": 0}
            else:
                self.note(status=404)
                return self.reply(404, b"{}")
            self.note(status=200, site=body.get("site"), siteId=body.get("siteId"),
                      content=body.get("content"), apiKey=self.headers.get("apiKey") is not None)
            self.reply(200, json.dumps(answer).encode("ascii"))

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8642, help="0 picks a free port")
    parser.add_argument("--port-file", help="write the port there once listening")
    parser.add_argument("--splash", choices=["alternate", "full", "half"], default="alternate",
                        help="which splash form each adList answer of Splash_start carries")
    parser.add_argument("--log", help="also append each request as a JSON line to this file")
    args = parser.parse_args()

    files = make_files()
    server = Server(("127.0.0.1", args.port), None)
    base = f"http://127.0.0.1:{server.server_port}"
    server.RequestHandlerClass = make_handler(Ads(base, files, args.splash), files, args.log)
    print(f"promo_server: serving on {base}", flush=True)
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write(str(server.server_port))
        os.replace(args.port_file + ".tmp", args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
