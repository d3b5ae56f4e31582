// Stage 6: the hall of the gods. Ordin, the stone guardian, keeps the pagoda as his own treasure.
#include "story/talk_script.h"

namespace {

// Lines 100-103 are the finishing blows: the finale picks one by the heroine's swing.
constexpr TalkLine LINES[] = {
    caption(0, "～STAGE 6　神々の回廊～"),
    pause_line(1, 30),
    end_line(2),

    alone(50, FACE_SURPRISED, "着いた……ここが神様の広間？\n何もかもが石でできてる。"),
    alone(51, FACE_NORMAL, "ロッドが止まった。\n宝塔はこの奥にある！"),
    partner(52, FACE_NORMAL, "……小さき者よ。\nこの回廊に何用か。"),
    tesska(53, FACE_TROUBLED, "（石像がしゃべった……\n早く帰っておでん食べたい……）")
        .with_props(prop_bit(PROP_BALLOON) | prop_bit(PROP_ODEN)),
    tesska(54, FACE_NORMAL, "師匠の宝塔を返してもらいに来たの。\nここにあるのはわかってるんだから。"),
    partner(55, FACE_NORMAL, "我はオーディン。\n神々の宝を守る番人なり。").with_props(prop_bit(PROP_BOSS6_NAME)),
    partner(56, FACE_GRIN, "あの塔は光に満ちていた。\nゆえに我が宝として迎えたまで。"),
    tesska(57, FACE_BEATEN, "それ、ただの泥棒だよね？"),
    partner(58, FACE_SMILE, "見よ。この宝塔こそ、\n我が広間にふさわしい輝き。")
        .with_props(prop_bit(PROP_FRAME) | prop_bit(PROP_PAGODA)),
    tesska(59, FACE_SURPRISED, "あっ、宝塔！\nやっぱりあなたが持ってたんだ。"),
    tesska(60, FACE_TROUBLED, "それがないと、野も空も\nおかしくなっちゃうんだよ。"),
    partner(61, FACE_TROUBLED, "……氷原も、荒野も、嵐もか。\n我は知らなんだ。"),
    partner(62, FACE_NORMAL, "だが番人は、一度迎えた宝を\n言葉だけで手放すことはできぬ。"),
    tesska(63, FACE_NORMAL, "じゃあ、どうすれば返してくれるの？"),
    partner(64, FACE_NORMAL, "力を示せ。我が塔の上まで\n登り詰めることができたなら。").fading(),
    partner(65, FACE_GRIN, "来るがよい、小さき者よ！").boss_theme(),
    tesska(66, FACE_GRIN, "上等！　ネズミの意地、\n見せてあげるんだから！"),
    tesska(67, FACE_SMILE, "師匠、おでんの用意\nお願いしますね！"),
    pause_line(68, 30),
    end_line(69).with(FX_PROPS_OFF),

    tesska(100, FACE_NORMAL, "これで……おしまいっ！"),
    tesska(101, FACE_GRIN, "えいっ！　やあっ！"),
    tesska(102, FACE_SURPRISED, "もうひと押し……！"),
    tesska(103, FACE_SMILE, "とどめだーっ！"),
};

}  // namespace

const TalkScript SCRIPT_STAGE_6 = {"stage 6", LINES, sizeof LINES / sizeof LINES[0]};
