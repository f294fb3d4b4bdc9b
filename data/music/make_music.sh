#!/usr/bin/env bash
# Synthesises the show's music with sox and encodes it with lame.
# Usage: make_music.sh <sox> <lame> <work folder> <out.mp3>
#
# 120 beats a minute in 4/4: a beat is 0.5 s (8 track rows), a bar 2 s
# (32 rows), a section 8 bars = 16 s (256 rows). Chords cycle Am F C G, one
# a bar. 84 bars = 168 s; the show ends at 164 s while the fade-out runs.
# sox runs with -R, so its noise is seeded and every build gives the same file.
set -euo pipefail

SOX=$1
LAME=$2
WORK=$3
OUT=$4

RATE=44100
BAR=2
mkdir -p "$WORK"
cd "$WORK"

synth() { # synth <out.wav> <sox synth arguments and effects...>
    local out=$1
    shift
    "$SOX" -R -n -r $RATE -c 1 -b 16 "$out" synth "$@"
}

# Joins notes into one bar of exactly $BAR seconds, so parts never drift apart
# even where a note's length is not a whole number of samples.
bar_of() { # bar_of <out.wav> <note files...>
    local out=$1
    shift
    "$SOX" -R "$@" silence.wav "$out" trim 0 $BAR
}

pids=()
spawn() { "$@" & pids+=($!); }
join() {
    local failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    pids=()
    if [ $failed -ne 0 ]; then echo "make_music.sh: a synthesis step failed" >&2; exit 1; fi
}

# Chords as semitones from A440, low to high, for the pad and the arpeggio;
# bass roots two to three octaves down.
CHORDS=(am f c g)
declare -A PAD=([am]="-12 -9 -5" [f]="-16 -12 -9" [c]="-9 -5 -2" [g]="-14 -10 -7")
declare -A ARP=([am]="0 3 7 12" [f]="-4 0 3 8" [c]="3 7 10 15" [g]="-2 2 5 10")
declare -A ROOT=([am]=-36 [f]=-40 [c]=-33 [g]=-38)
declare -A LEAD=([am]="7 5 3 0" [f]="3 5 3 0" [c]="7 10 7 3" [g]="5 3 2 -2")
ARP_STEPS=(0 1 2 3 2 1 0 2 0 1 2 3 2 1 3 2)
BASS_STEPS=(0 0 12 0 0 12 0 7)

make_drums() {
    synth kick1.wav 0.5 sine 150:42 fade q 0.002 0.5 0.42 gain -2
    bar_of drum_kick.wav kick1.wav kick1.wav kick1.wav kick1.wav
    synth hat1.wav 0.05 whitenoise vol 0.5 highpass 7000 fade q 0.001 0.05 0.045
    "$SOX" -R hat1.wav hatpad.wav pad 0 0.2
    "$SOX" -R -n -r $RATE -c 1 -b 16 offbeat.wav trim 0 0.25
    bar_of drum_hat.wav offbeat.wav hatpad.wav offbeat.wav hatpad.wav offbeat.wav hatpad.wav offbeat.wav hatpad.wav
    synth snare1.wav 0.2 whitenoise vol 0.5 highpass 300 lowpass 6000 fade q 0.001 0.2 0.18
    "$SOX" -R snare1.wav snarebeat.wav pad 0 0.3
    "$SOX" -R -n -r $RATE -c 1 -b 16 rest.wav trim 0 0.5
    bar_of drum_snare.wav rest.wav snarebeat.wav rest.wav snarebeat.wav
    "$SOX" -R snare1.wav snare16.wav trim 0 0.125
    bar_of drum_fill.wav rest.wav snarebeat.wav snare16.wav snare16.wav snare16.wav snare16.wav \
        snare16.wav snare16.wav snare16.wav snare16.wav
}

make_pad() { # one bar of a sustained chord
    local chord=$1 tones=()
    for s in ${PAD[$chord]}; do tones+=(triangle "%$s"); done
    synth "pad_$chord.wav" $BAR "${tones[@]}" vol 0.5 lowpass 1800 fade q 0.25 $BAR 0.4
}

make_bass() { # eight eighth notes on the chord's root
    local chord=$1 files=()
    for i in "${!BASS_STEPS[@]}"; do
        local f="bass_${chord}_$i.wav"
        synth "$f" 0.25 square "%$((ROOT[$chord] + BASS_STEPS[i]))" vol 0.3 lowpass 500 fade q 0.005 0.25 0.12
        files+=("$f")
    done
    bar_of "bass_$chord.wav" "${files[@]}"
}

make_arp() { # sixteen plucked sixteenths over the chord, at an octave offset
    local chord=$1 octave=$2 name=$3 files=() notes
    read -r -a notes <<<"${ARP[$chord]}"
    for i in "${!ARP_STEPS[@]}"; do
        local f="${name}_${chord}_$i.wav"
        synth "$f" 0.125 pluck "%$((notes[ARP_STEPS[i]] + octave))" fade q 0.002 0.125 0.1 gain -4
        files+=("$f")
    done
    bar_of "${name}_$chord.wav" "${files[@]}"
}

make_lead() { # four quarter notes of melody over the chord
    local chord=$1 files=() i=0
    for s in ${LEAD[$chord]}; do
        local f="lead_${chord}_$i.wav"
        synth "$f" 0.5 triangle "%$s" vol 0.5 lowpass 3000 fade q 0.03 0.5 0.25
        files+=("$f")
        i=$((i + 1))
    done
    bar_of "lead_$chord.wav" "${files[@]}"
}

# Every bar is padded out with this, so it comes first.
synth silence.wav $BAR sine 0 vol 0
spawn make_drums
for chord in "${CHORDS[@]}"; do
    spawn make_pad "$chord"
    spawn make_bass "$chord"
    spawn make_arp "$chord" 0 arp
    spawn make_arp "$chord" 12 arphi
    spawn make_lead "$chord"
done
join

# Which parts play in each 8-bar section (the last section is the 4-bar outro).
SECTIONS=(
    "pad arp"                               # 0    0 s  intro
    "pad arp kick"                          # 1   16 s
    "pad arp kick bass hat fill"            # 2   32 s
    "pad arp kick bass hat snare lead"      # 3   48 s
    "pad arp"                               # 4   64 s  breakdown
    "pad arp kick bass fill"                # 5   80 s  build
    "pad arp kick bass hat snare lead"      # 6   96 s
    "pad arphi kick bass hat snare fill"    # 7  112 s
    "pad bass arphi"                        # 8  128 s  breakdown
    "pad arp arphi kick bass hat snare lead" # 9 144 s
    "pad arp"                               # 10 160 s  outro
)
PARTS=(pad arp arphi lead kick bass hat snare)

plays() { [[ " $1 " == *" $2 "* ]]; }

# Bar file of one part in one bar of a section.
bar_file() {
    local part=$1 section=$2 bar=$3 chord=${CHORDS[$((bar % 4))]}
    local parts=${SECTIONS[$section]}
    if [ "$part" = snare ] && plays "$parts" fill && [ "$bar" -eq 7 ]; then
        echo drum_fill.wav # a snare roll into the next section
    elif ! plays "$parts" "$part"; then
        echo silence.wav
    else
        case $part in
            pad | arp | arphi | bass | lead) echo "${part}_$chord.wav" ;;
            *) echo "drum_$part.wav" ;;
        esac
    fi
}

assemble() { # assemble <part>: the whole song's track of one part
    local part=$1 files=()
    for section in "${!SECTIONS[@]}"; do
        local bars=8
        [ "$section" -eq $((${#SECTIONS[@]} - 1)) ] && bars=4
        for ((bar = 0; bar < bars; bar++)); do files+=("$(bar_file "$part" "$section" "$bar")"); done
    done
    case $part in
        pad) "$SOX" -R "${files[@]}" "track_$part.wav" reverb 60 50 80 ;;
        arp | arphi | lead) "$SOX" -R "${files[@]}" "track_$part.wav" echo 0.8 0.6 375 0.35 reverb 40 ;;
        *) "$SOX" -R "${files[@]}" "track_$part.wav" ;;
    esac
}

for part in "${PARTS[@]}"; do spawn assemble "$part"; done
join

# The part levels sum below full scale; the mix is then normalised to a -3 dB peak.
SONG_SECONDS=168
FADE_SECONDS=12
"$SOX" -R -m \
    -v 0.22 track_pad.wav -v 0.18 track_arp.wav -v 0.12 track_arphi.wav -v 0.16 track_lead.wav \
    -v 0.28 track_kick.wav -v 0.24 track_bass.wav -v 0.08 track_hat.wav -v 0.18 track_snare.wav \
    -c 2 mix.wav trim 0 $SONG_SECONDS gain -n -3 fade h 0 $SONG_SECONDS $FADE_SECONDS

"$LAME" --quiet -b 192 mix.wav kavo.part.mp3
mv kavo.part.mp3 "$OUT"
