/*
 * Declares the scoped enumerations that the catalogs, the save and the look-ups share, with the
 * counts of categories and themes. Catalog files name a member and JsonFields turns the name into
 * its value, while the save holds the number, which is accepted only if it has a name. Both the
 * spelling and the position of a member are therefore stored data. A new member belongs at the end
 * of its list, since one put in the middle moves those after it to numbers that existing saves use
 * for something else.
 */
#pragma once

// The game's item vocabulary: the eleven categories, one type enumeration per category, the themes and the ways
// an item or a pack is obtained. The values are stored as integers in the save and in outfit packs: never
// renumber them. In a type enumeration a member's value is its position, not the number in its name.

namespace sashay {

// Hat is 0 and Neck is 10. There is no None here, so a zero means Hat, unlike in the type
// enumerations below.
enum class ItemType : int { Hat, Skirt, Shirt, Shoe, Emotion, Hair, FullDress, Glass, Bag, Wing, Neck };
// Written by hand as the last value plus one: Neck 10 + 1 = 11. It has to grow together with
// ItemType.
inline constexpr int kCategoryCount = 11;

// One value per item of the category; None (0) is nothing of it worn.
// clang-format off
enum class HatType : int {
  // The families come in separate runs: HeadPhone1 to HeadPhone6 are 1 to 6, Band1 is 7, and
  // HeadPhone7 comes only at 55.
  None, HeadPhone1, HeadPhone2, HeadPhone3, HeadPhone4, HeadPhone5, HeadPhone6, Band1, Band2, Band3, Band4, Band5,
  Band6, Band7, Band8, Bow1, Bow2, Bow3, Bow4, Hat1, Hat2, Hat3, Hat4, Hat5, Hat6, Hat7, Hat8, Hat9, Hat10, Hat11,
  // Hat12 is 30, Hat20 is 38 and Bow5 is 39. Moving Hat21 up behind Hat20 would take 39 from Bow5
  // and shift the members between; its place is 69.
  Hat12, Hat13, Hat14, Hat15, Hat16, Hat17, Hat18, Hat19, Hat20, Bow5, Bow6, Band9, Band10, Band11, Band12, Band13,
  Band14, Band15, Band16, Bow7, Bow8, Bow9, Bow10, Bow11, Bow12, HeadPhone7, HeadPhone8, HeadPhone9, HeadPhone10,
  HeadPhone11, HeadPhone12, HeadPhone13, HeadPhone14, HeadPhone15, HeadPhone16, HeadPhone17, HeadPhone18,
  HeadPhone19, HeadPhone20, Hat21, Hat22, Hat23, Hat24, Hat25, Hat26, HeadPhone21, HeadPhone22, HeadPhone23,
  HeadPhone24, HeadPhone25, HeadPhone26, HeadPhone27, HeadPhone28, HeadPhone29, HeadPhone30, Band17, Band18, Band19,
  Band20, Band21, Band22, Band23, Band24, Band25, Band26, Band27, Band28, Band29, Bow13, Bow14, Bow15, Bow16, Bow17,
  Bow18, Bow19, Bow20, Bow21, Bow22, Bow23, Bow24, Bow25, Bow26, Bow27, Bow28, Bow29, Bow30, Bow31, Bow32, Bow33,
  Bow34, Bow35, Bow36, Bow37, Bow38, Bow39, Hat27, Hat28, Hat29, Hat30, Hat31, Hat32, Hat33, Hat34, Hat35, Hat36,
  Hat37, Hat38, Hat39,
};

// Three name families share this list: Skirt1 is 1, Trouser1 is 2 and Skirt2 is 8. Swim1 is 19
// here but 32 in ShirtType. Scoped enumerations allow the same name in both, so a member name or
// number says nothing without its category.
enum class SkirtType : int {
  None, Skirt1, Trouser1, Trouser2, Trouser3, Trouser4, Trouser5, Trouser6, Skirt2, Skirt3, Skirt4, Skirt5, Skirt6,
  Skirt7, Skirt8, Skirt9, Skirt10, Skirt11, Skirt12, Swim1, Swim2, Skirt13, Skirt14, Skirt15, Trouser7, Trouser8,
  Trouser9, Trouser10, Trouser11, Trouser12, Trouser13, Trouser14, Trouser15, Trouser16, Trouser17, Trouser18,
  Trouser19, Trouser20, Trouser21, Trouser22, Trouser23, Trouser24, Trouser25, Trouser26, Trouser27, Trouser28,
  Trouser29, Trouser30, Trouser31, Trouser32, Skirt16, Skirt17, Trouser33, Trouser34, Trouser35, Trouser36,
  Trouser37, Trouser38, Trouser39, Trouser40, Trouser41, Trouser42, Trouser43, Trouser44, Trouser45, Trouser46,
  Trouser47, Trouser48, Trouser49, Trouser50, Trouser51, Trouser52, Trouser53, Trouser54, Trouser55, Trouser56,
  Trouser57, Trouser58, Trouser59, Trouser60, Trouser61, Trouser62, Trouser63, Trouser64, Trouser65, Trouser66,
  Trouser67, Trouser68, Trouser69, Skirt18, Skirt19, Skirt20, Skirt21, Skirt22, Skirt23, Skirt24, Skirt25, Skirt26,
  Skirt27, Skirt28, Skirt29,
};

enum class ShirtType : int {
  None, Shirt1, Shirt2, Shirt3, Shirt4, Shirt5, Shirt6, Shirt7, Shirt8, Shirt9, Shirt10, Shirt11, Shirt12, Shirt13,
  Shirt14, Shirt15, Shirt16, Shirt17, Shirt18, Shirt19, Shirt20, Shirt21, Shirt22, Shirt23, Shirt24, Shirt25,
  // Swim1 follows Shirt31 and takes 32, and Coat1 takes 46, so Shirt32 is not 32 but 77.
  Shirt26, Shirt27, Shirt28, Shirt29, Shirt30, Shirt31, Swim1, Swim2, Swim3, Swim4, Swim5, Swim6, Swim7, Swim8,
  Swim9, Swim10, Swim11, Swim12, Swim13, Swim14, Coat1, Coat2, Coat3, Coat4, Coat5, Coat6, Coat7, Coat8, Coat9,
  Coat10, Coat11, Coat12, Coat13, Coat14, Coat15, Coat16, Coat17, Coat18, Coat19, Coat20, Coat21, Coat22, Coat23,
  Coat24, Coat25, Coat26, Coat27, Coat28, Coat29, Coat30, Coat31, Shirt32, Shirt33, Shirt34, Shirt35, Shirt36,
  Shirt37, Shirt38, Shirt39, Shirt40, Shirt41, Shirt42, Shirt43, Swim15, Swim16, Swim17, Swim18, Swim19, Swim20,
  Swim21, Swim22, Swim23, Swim24, Swim25, Swim26, Swim27, Swim28, Swim29, Swim30, Swim31, Swim32, Swim33, Swim34,
  Swim35, Swim36, Swim37, Swim38, Swim39, Swim40, Swim41, Swim42, Swim43, Swim44, Swim45, Swim46, Shirt44, Shirt45,
  Shirt46, Shirt47, Shirt48, Shirt49, Shirt50, Shirt51, Shirt52, Shirt53, Shirt54, Shirt55, Shirt56, Shirt57,
  Shirt58, Shirt59, Shirt60, Shirt61, Shirt62, Shirt63, Shirt64, Shirt65, Shirt66, Shirt67, Shirt68, Shirt69, Coat32,
  Coat33, Coat34, Coat35, Coat36, Coat37, Coat38, Coat39, Coat40, Coat41, Coat42, Coat43, Coat44, Coat45, Coat46,
  Coat47, Coat48, Coat49, Swim47, Swim48, Swim49, Swim50, Swim51, Swim52, Swim53, Swim54, Swim55, Swim56, Swim57,
  Swim58, Swim59, Swim60, Swim61, Swim62, Swim63, Swim64, Swim65, Swim66, Swim67, Swim68, Swim69,
};

// A single family in unbroken order, so number and value agree: Shoe49 is 49. Code shared by the
// categories must not count on that, as EmotionType and FullDressType show.
enum class ShoeType : int {
  None, Shoe1, Shoe2, Shoe3, Shoe4, Shoe5, Shoe6, Shoe7, Shoe8, Shoe9, Shoe10, Shoe11, Shoe12, Shoe13, Shoe14,
  Shoe15, Shoe16, Shoe17, Shoe18, Shoe19, Shoe20, Shoe21, Shoe22, Shoe23, Shoe24, Shoe25, Shoe26, Shoe27, Shoe28,
  Shoe29, Shoe30, Shoe31, Shoe32, Shoe33, Shoe34, Shoe35, Shoe36, Shoe37, Shoe38, Shoe39, Shoe40, Shoe41, Shoe42,
  Shoe43, Shoe44, Shoe45, Shoe46, Shoe47, Shoe48, Shoe49,
};

enum class EmotionType : int {
  None, Emotion1, Emotion2, Emotion3, Emotion4, Emotion5, Emotion6, Emotion7, Emotion8, Emotion9, Emotion10,
  Emotion11, Emotion12, Emotion13, Emotion14, Emotion15, Emotion16, Emotion17, Emotion18, Emotion19, Emotion20,
  Emotion21, Emotion22, Emotion23, Emotion24, Emotion25, Emotion26, Emotion27, Emotion28, Emotion29, Emotion30,
  // EmotionBase takes 33, so from here the names lag their values by one: Emotion33 is 34 and
  // Emotion44 is 45.
  Emotion31, Emotion32, EmotionBase, Emotion33, Emotion34, Emotion35, Emotion36, Emotion37, Emotion38, Emotion39,
  Emotion40, Emotion41, Emotion42, Emotion43, Emotion44,
};

// Hair1 to Hair59 hold 1 to 59 without a gap; a member added at the end gets 60.
enum class HairType : int {
  None, Hair1, Hair2, Hair3, Hair4, Hair5, Hair6, Hair7, Hair8, Hair9, Hair10, Hair11, Hair12, Hair13, Hair14,
  Hair15, Hair16, Hair17, Hair18, Hair19, Hair20, Hair21, Hair22, Hair23, Hair24, Hair25, Hair26, Hair27, Hair28,
  Hair29, Hair30, Hair31, Hair32, Hair33, Hair34, Hair35, Hair36, Hair37, Hair38, Hair39, Hair40, Hair41, Hair42,
  Hair43, Hair44, Hair45, Hair46, Hair47, Hair48, Hair49, Hair50, Hair51, Hair52, Hair53, Hair54, Hair55, Hair56,
  Hair57, Hair58, Hair59,
};

enum class FullDressType : int {
  None, Dress1, Dress2, Dress3, Dress4, Dress5, Dress6, Dress7, Dress8, Dress9, Dress10, Dress11, Dress12, Dress13,
  // Dress19 comes straight after Dress17 and so is 18. The names then run one ahead of their
  // values, up to Dress46 at 45.
  Dress14, Dress15, Dress16, Dress17, Dress19, Dress20, Dress21, Dress22, Dress23, Dress24, Dress25, Dress26,
  Dress27, Dress28, Dress29, Dress30, Dress31, Dress32, Dress33, Dress34, Dress35, Dress36, Dress37, Dress38,
  // Dress18 stands here, at 46, and closes the gap: Dress47 is 47 again. Sorting it back behind
  // Dress17 would change the values of Dress18 to Dress46.
  Dress39, Dress40, Dress41, Dress42, Dress43, Dress44, Dress45, Dress46, Dress18, Dress47, Dress48, Dress49,
  Dress50, Dress51, Dress52, Dress53, Dress54, Dress55, Dress56, Dress57, Dress58, Dress59,
};

// Names and values agree from 1 to 27. A stored 28 has no member name, so JsonFields refuses it
// when it reads by number.
enum class GlassType : int {
  None, Glass1, Glass2, Glass3, Glass4, Glass5, Glass6, Glass7, Glass8, Glass9, Glass10, Glass11, Glass12, Glass13,
  Glass14, Glass15, Glass16, Glass17, Glass18, Glass19, Glass20, Glass21, Glass22, Glass23, Glass24, Glass25,
  Glass26, Glass27,
};

// Bag1 to Bag29 hold 1 to 29. The number 5 is Bag5 here and HeadPhone5 in HatType, so a stored
// value needs its category beside it.
enum class BagType : int {
  None, Bag1, Bag2, Bag3, Bag4, Bag5, Bag6, Bag7, Bag8, Bag9, Bag10, Bag11, Bag12, Bag13, Bag14, Bag15, Bag16, Bag17,
  Bag18, Bag19, Bag20, Bag21, Bag22, Bag23, Bag24, Bag25, Bag26, Bag27, Bag28, Bag29,
};

enum class WingType : int {
  None, Wing1, Wing2, Wing3, Wing4, Wing5, Wing6, Wing7, Wing8, Wing9, Wing10, Wing11, Wing12, Wing13, Wing14,
  Wing15, Wing16, Wing17, Wing18, Wing19, Wing20, Wing21, Wing22, Wing23, Wing24, Wing25, Wing26, Wing27, Wing28,
  Wing29, Wing30, Wing31, Wing32, Wing33, Wing34, Wing35, Wing36, Wing37, Wing38, Wing39,
};

// Two families take turns: Necklace10 is 10, Scarf1 is 11, Necklace11 is 17, Scarf7 is 27 and
// Necklace21 is 51. No single range of values holds all of one family.
enum class NeckType : int {
  None, Necklace1, Necklace2, Necklace3, Necklace4, Necklace5, Necklace6, Necklace7, Necklace8, Necklace9,
  Necklace10, Scarf1, Scarf2, Scarf3, Scarf4, Scarf5, Scarf6, Necklace11, Necklace12, Necklace13, Necklace14,
  Necklace15, Necklace16, Necklace17, Necklace18, Necklace19, Necklace20, Scarf7, Scarf8, Scarf9, Scarf10, Scarf11,
  Scarf12, Scarf13, Scarf14, Scarf15, Scarf16, Scarf17, Scarf18, Scarf19, Scarf20, Scarf21, Scarf22, Scarf23,
  Scarf24, Scarf25, Scarf26, Scarf27, Scarf28, Scarf29, Scarf30, Necklace21, Necklace22, Necklace23, Necklace24,
  Necklace25, Necklace26, Necklace27, Necklace28, Necklace29, Necklace30,
};

// The eight shopping-level themes, then the seven songs of the bonus show.
enum class ThemePool : int {
  // These hold 0 to 7 and the dances 8 to 14, which makes the count 15. ItemCatalog's Parse
  // measures a record against both groups, so one that scores just these eight is reported as 8 of
  // 15 and kept.
  Modern, School, Universe, Ancient, Summer, Sport, Holiday, Beach,
  Dance_1, Dance_2, Dance_3, Dance_4, Dance_5, Dance_6, Dance_7,
};
// clang-format on
inline constexpr int kThemeCount = 15;

// How an item or a pack is obtained.
enum class Currency : int { FREE, COIN, ADS, Event, ACHIEVEMENT, SPECIALEVENT };

}  // namespace sashay
