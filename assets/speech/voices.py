#!/usr/bin/env python3
"""The candidate voices for the spoken prompts, one place for the speech rules and the
intelligibility script: how each one turns a text file into a WAV file.

Each voice is slowed to a child's pace, about 125 words a minute of speech (measured
without the silence at both ends, by intelligibility.py).
"""
import subprocess

# name -> (Debian package, speaking command as a list, with {text} and {wav} to fill in)
VOICES = {
    # The voice the game had first: espeak-ng's formant synthesiser at about 150 words a minute.
    "espeak-ng-before": ("espeak-ng",
                         ["espeak-ng", "-v", "en-us+f3", "-s", "140", "-p", "55", "-g", "2",
                          "-f", "{text}", "-w", "{wav}"]),
    "espeak-ng": ("espeak-ng",
                  ["espeak-ng", "-v", "en-us+f3", "-s", "125", "-p", "55", "-g", "4",
                   "-f", "{text}", "-w", "{wav}"]),
    "festival-slt-hts": ("festvox-us-slt-hts",
                         ["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)",
                          "-eval", "(set! hts_engine_params (append hts_engine_params "
                                   "'((\"-r\" 0.61))))",
                          "{text}", "-o", "{wav}"]),
    "flite-slt": ("flite",
                  ["flite", "-voice", "slt", "--setf", "duration_stretch=1.62",
                   "-f", "{text}", "-o", "{wav}"]),
    "flite-rms": ("flite",
                  ["flite", "-voice", "rms", "--setf", "duration_stretch=1.42",
                   "-f", "{text}", "-o", "{wav}"]),
    "flite-awb": ("flite",
                  ["flite", "-voice", "awb", "--setf", "duration_stretch=1.55",
                   "-f", "{text}", "-o", "{wav}"]),
}


def speak(voice, text_file, wav_file):
    """Speaks the text file into the WAV file with the named voice."""
    _, command = VOICES[voice]
    args = [a.replace("{text}", text_file).replace("{wav}", wav_file) for a in command]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    import sys
    speak(sys.argv[1], sys.argv[2], sys.argv[3])
