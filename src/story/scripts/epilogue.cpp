// Epilogue: back at Bellan's hut at dusk, the pagoda home again.
#include "story/talk_script.h"

namespace {

constexpr TalkLine LINES[] = {
    caption(0, "～ベランの庵・夕暮れ～"),
    alone(1, FACE_SMILE, "師匠、ただいま戻りました！\n宝塔、ちゃんと取り返しましたよ。"),
    partner(2, FACE_SURPRISED, "おお、おお……確かに我が宝塔。\nよくぞ無事に戻った。")
        .with_props(prop_bit(PROP_FRAME) | prop_bit(PROP_PAGODA)),
    partner(3, FACE_SMILE, "野の風も空の色も、\nすっかり元通りじゃ。")
        .without_props(prop_bit(PROP_FRAME) | prop_bit(PROP_PAGODA)),
    tesska(4, FACE_GRIN, "それで師匠、約束のアレは？"),
    partner(5, FACE_GRIN, "わかっておる。特製おでん、\n大根多めで煮込んでおいたぞ。"),
    pause_line(6, 60),
    end_line(7).with(FX_SNAPSHOT),
};

}  // namespace

// The count comes from the array itself, so adding a line needs no change here.
const TalkScript SCRIPT_EPILOGUE = {"epilogue", LINES, sizeof LINES / sizeof LINES[0]};
