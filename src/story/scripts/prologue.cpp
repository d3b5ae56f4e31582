// Prologue: Bellan's hut at dawn. Tesska learns that the pagoda is gone and sets out after it.
#include "story/talk_script.h"

namespace {

constexpr TalkLine LINES[] = {
    caption(0, "～ベランの庵・夜明け前～"),
    alone(1, FACE_NORMAL, "ふわぁ……師匠ー？\nこんな朝早くに何の用ですか。").with_props(prop_bit(PROP_PLAYER_NAME)),
    alone(2, FACE_TROUBLED, "……あれ、返事がない。\nまた薬草を煮込んだまま寝てるのかな。"),
    alone(3, FACE_SURPRISED, "うわっ！\nなんで天井裏から出てくるんですか！"),
    partner(4, FACE_TROUBLED, "しーっ、声が大きい。\n曲者がまだ近くに潜んでおるやもしれん。"),
    partner(5, FACE_NORMAL, "テスカや、心して聞け。\n昨夜、蔵の宝塔が盗まれた。").with_props(prop_bit(PROP_PARTNER_NAME)),
    tesska(6, FACE_SURPRISED, "宝塔って……あの金ピカの？\n師匠が毎朝磨いてるやつですか。"),
    partner(7, FACE_TROUBLED, "うむ。あれはただの飾りではない。\nこの地の力の流れを鎮める要なのだ。"),
    partner(8, FACE_NORMAL, "あれが無いままでは、野も空も\n少しずつ狂っていくじゃろう。"),
    partner(9, FACE_TROUBLED, "見よ、棚はこの通り空っぽじゃ。")
        .with_props(prop_bit(PROP_BALLOON) | prop_bit(PROP_DOTTED_PAGODA)),
    tesska(10, FACE_BEATEN, "うわ、ほんとに跡形もない……。\n犯人の手がかりは？"),
    partner(11, FACE_NORMAL, "それを探すのがお主の役目よ。\nダウジングロッドは持っておるな？"),
    tesska(12, FACE_GRIN, "もちろん。これさえあれば\n失くしたチーズだって見つかります。"),
    partner(13, FACE_SMILE, "ふぉっふぉ。ロッドの示す方へ進め。\n宝塔の気配を辿れるはずじゃ。"),
    tesska(14, FACE_TROUBLED, "でも師匠、外には妙な形の連中が\nうろうろしてるって噂ですよ？"),
    partner(15, FACE_NORMAL, "修行の成果を見せる良い機会じゃ。\n危なくなったらチーズを食べよ。"),
    tesska(16, FACE_BEATEN, "それ、修行っていうより\nただの丸投げですよね……。"),
    partner(17, FACE_GRIN, "無事に取り戻したら、\n褒美に好きなものを作ってやろう。"),
    tesska(18, FACE_SMILE, "じゃあ特製おでんで！\n大根多めでお願いしますね。")
        .with_props(prop_bit(PROP_FRAME) | prop_bit(PROP_ODEN)),
    pause_line(19, 180),
    end_line(20),
};

}  // namespace

// A const at namespace scope is local to its file in C++ unless an extern declaration comes first,
// so other files depend on such a declaration for this name.
const TalkScript SCRIPT_PROLOGUE = {"prologue", LINES, sizeof LINES / sizeof LINES[0]};
