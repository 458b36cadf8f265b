<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="town" tilewidth="16" tileheight="16" tilecount="480" columns="80">
 <image source="../images/tiles_town.png" trans="343434" width="1280" height="96"/>
 <tile id="0">
  <properties>
   <property name="name" value="water"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="water_ripple"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="grass"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="water_bank_top"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="reeds"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="paving_shade"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="boulder"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="name" value="hedge"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="bush"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="name" value="bush_forest"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="name" value="tree_trunk_grass"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="name" value="tree_trunk_forest"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="stump"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="grass_flowers"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="grass_dark"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="sidewalk"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="name" value="sidewalk_cracked"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="name" value="asphalt"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="name" value="cobbles"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="name" value="fence_wood_h"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="name" value="fence_wood_v"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="name" value="asphalt_line_h"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="name" value="asphalt_line_v"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="zebra_bars_v"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="name" value="zebra_bars_h"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="name" value="gravel"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="name" value="lamp_base"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="name" value="dirt_path"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="name" value="dirt_stones"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="name" value="bench_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="name" value="bench_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="name" value="trash_bin"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="name" value="hydrant"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="name" value="barricade"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="name" value="traffic_cone"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="name" value="manhole"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="name" value="crate"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="name" value="asphalt_stain"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="name" value="oil_drum"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="name" value="fountain_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="name" value="fountain_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="name" value="fountain_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="name" value="fountain_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="name" value="fountain_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="name" value="fountain_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="name" value="fountain_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="name" value="fountain_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="name" value="fountain_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="name" value="log_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="name" value="log_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="name" value="tree_planter"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="name" value="dumpster_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="name" value="dumpster_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="name" value="traffic_light_base"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="name" value="stone_wall"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="name" value="fence_metal_h"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="name" value="fence_metal_v"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="name" value="exit_marker_city"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="overlay"/>
   <property name="exit" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="name" value="planks"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="name" value="forest_floor"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="name" value="forest_leaves"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="name" value="mud"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="name" value="water_bank_bottom"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="name" value="water_bank_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="name" value="asphalt_worn"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="84">
  <properties>
   <property name="name" value="water_bank_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="87">
  <properties>
   <property name="name" value="parking_line"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="88">
  <properties>
   <property name="name" value="dirt_leaves"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="89">
  <properties>
   <property name="name" value="under_roof"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="90">
  <properties>
   <property name="name" value="brick_cornice_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="91">
  <properties>
   <property name="name" value="brick_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="92">
  <properties>
   <property name="name" value="brick_plain"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="93">
  <properties>
   <property name="name" value="brick_shop"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="94">
  <properties>
   <property name="name" value="brick_door"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="95">
  <properties>
   <property name="name" value="brick_window_broken"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="96">
  <properties>
   <property name="name" value="brick_graffiti"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="97">
  <properties>
   <property name="name" value="brick_cornice"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="98">
  <properties>
   <property name="name" value="brick_wall"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="99">
  <properties>
   <property name="name" value="concrete_cornice_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="100">
  <properties>
   <property name="name" value="concrete_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="101">
  <properties>
   <property name="name" value="concrete_window_broken"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="102">
  <properties>
   <property name="name" value="concrete_wall"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="103">
  <properties>
   <property name="name" value="concrete_shop"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="104">
  <properties>
   <property name="name" value="concrete_door"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="105">
  <properties>
   <property name="name" value="concrete_shutter"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="106">
  <properties>
   <property name="name" value="plaster_cornice_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="107">
  <properties>
   <property name="name" value="plaster_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="108">
  <properties>
   <property name="name" value="plaster_wall"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="109">
  <properties>
   <property name="name" value="plaster_door"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="110">
  <properties>
   <property name="name" value="plaster_window_base"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="111">
  <properties>
   <property name="name" value="log_wall"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="112">
  <properties>
   <property name="name" value="log_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="113">
  <properties>
   <property name="name" value="log_base"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="114">
  <properties>
   <property name="name" value="carpet"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="115">
  <properties>
   <property name="name" value="carpet_pattern"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="116">
  <properties>
   <property name="name" value="office_wall_cap"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="117">
  <properties>
   <property name="name" value="office_wall_face"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="118">
  <properties>
   <property name="name" value="office_wall_face_picture"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="119">
  <properties>
   <property name="name" value="office_wall_face_window"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="120">
  <properties>
   <property name="name" value="linoleum"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="121">
  <properties>
   <property name="name" value="office_wall_face_board"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="122">
  <properties>
   <property name="name" value="parquet"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="123">
  <properties>
   <property name="name" value="exit_lintel_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="124">
  <properties>
   <property name="name" value="exit_lintel"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="125">
  <properties>
   <property name="name" value="exit_lintel_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="126">
  <properties>
   <property name="name" value="lab_wall_cap"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="127">
  <properties>
   <property name="name" value="lab_wall_face"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="128">
  <properties>
   <property name="name" value="lab_wall_face_monitor"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="129">
  <properties>
   <property name="name" value="lab_wall_face_vent"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="130">
  <properties>
   <property name="name" value="lab_wall_face_biohazard"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="131">
  <properties>
   <property name="name" value="lab_wall_face_pipes"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="138">
  <properties>
   <property name="name" value="lab_tile"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="139">
  <properties>
   <property name="name" value="lab_tile_cracked"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="140">
  <properties>
   <property name="name" value="lab_tile_blue"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="141">
  <properties>
   <property name="name" value="grating"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="142">
  <properties>
   <property name="name" value="hazard_floor"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="143">
  <properties>
   <property name="name" value="lab_tile_slime"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="144">
  <properties>
   <property name="name" value="lab_drain"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="145">
  <properties>
   <property name="name" value="lab_tile_green"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="146">
  <properties>
   <property name="name" value="capsule_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="147">
  <properties>
   <property name="name" value="capsule_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="148">
  <properties>
   <property name="name" value="capsule_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="149">
  <properties>
   <property name="name" value="capsule_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="150">
  <properties>
   <property name="name" value="lab_bench_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="151">
  <properties>
   <property name="name" value="lab_bench_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="152">
  <properties>
   <property name="name" value="console_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="153">
  <properties>
   <property name="name" value="console_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="154">
  <properties>
   <property name="name" value="server_rack"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="155">
  <properties>
   <property name="name" value="hazard_barrel"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="156">
  <properties>
   <property name="name" value="cage"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="157">
  <properties>
   <property name="name" value="locker"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="158">
  <properties>
   <property name="name" value="specimen_shelf"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="159">
  <properties>
   <property name="name" value="lab_wall_post"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="160">
  <properties>
   <property name="name" value="car_red_0"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="161">
  <properties>
   <property name="name" value="car_red_1"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="162">
  <properties>
   <property name="name" value="car_red_2"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="163">
  <properties>
   <property name="name" value="car_red_3"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="164">
  <properties>
   <property name="name" value="car_red_4"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="165">
  <properties>
   <property name="name" value="car_red_5"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="166">
  <properties>
   <property name="name" value="car_red_6"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="167">
  <properties>
   <property name="name" value="car_red_7"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="168">
  <properties>
   <property name="name" value="car_blue_0"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="169">
  <properties>
   <property name="name" value="car_blue_1"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="170">
  <properties>
   <property name="name" value="car_blue_2"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="171">
  <properties>
   <property name="name" value="car_blue_3"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="172">
  <properties>
   <property name="name" value="car_blue_4"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="173">
  <properties>
   <property name="name" value="car_blue_5"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="174">
  <properties>
   <property name="name" value="car_blue_6"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="175">
  <properties>
   <property name="name" value="car_blue_7"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="176">
  <properties>
   <property name="name" value="car_burnt_0"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="177">
  <properties>
   <property name="name" value="car_burnt_1"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="178">
  <properties>
   <property name="name" value="car_burnt_2"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="179">
  <properties>
   <property name="name" value="car_burnt_3"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="180">
  <properties>
   <property name="name" value="car_burnt_4"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="181">
  <properties>
   <property name="name" value="car_burnt_5"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="182">
  <properties>
   <property name="name" value="car_burnt_6"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="183">
  <properties>
   <property name="name" value="car_burnt_7"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="184">
  <properties>
   <property name="name" value="desk_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="185">
  <properties>
   <property name="name" value="desk_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="186">
  <properties>
   <property name="name" value="desk_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="187">
  <properties>
   <property name="name" value="desk_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="188">
  <properties>
   <property name="name" value="office_chair"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="189">
  <properties>
   <property name="name" value="filing_cabinet"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="190">
  <properties>
   <property name="name" value="water_cooler"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="191">
  <properties>
   <property name="name" value="plant_pot"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="192">
  <properties>
   <property name="name" value="copier"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="193">
  <properties>
   <property name="name" value="bookshelf"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="194">
  <properties>
   <property name="name" value="cubicle_wall_h"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="195">
  <properties>
   <property name="name" value="cubicle_wall_v"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="196">
  <properties>
   <property name="name" value="sofa_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="197">
  <properties>
   <property name="name" value="sofa_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="198">
  <properties>
   <property name="name" value="vending_machine"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="199">
  <properties>
   <property name="name" value="office_wall_face_lift"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="200">
  <properties>
   <property name="name" value="lair_wall_cap"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="201">
  <properties>
   <property name="name" value="lair_wall_face"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="202">
  <properties>
   <property name="name" value="lair_wall_face_pipes"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="203">
  <properties>
   <property name="name" value="lair_machine_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="204">
  <properties>
   <property name="name" value="lair_machine_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="205">
  <properties>
   <property name="name" value="mutant_tank"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="206">
  <properties>
   <property name="name" value="cable_bundle"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="207">
  <properties>
   <property name="name" value="lair_console"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="208">
  <properties>
   <property name="name" value="rubble_lair"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="209">
  <properties>
   <property name="name" value="lair_wall_face_glow"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="210">
  <properties>
   <property name="name" value="plant_pot_lino"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="213">
  <properties>
   <property name="name" value="sandbags"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="214">
  <properties>
   <property name="name" value="car_shadow"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="215">
  <properties>
   <property name="name" value="army_crate"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="216">
  <properties>
   <property name="name" value="jersey_barrier"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="217">
  <properties>
   <property name="name" value="wreck_debris"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="218">
  <properties>
   <property name="name" value="tire_stack"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="219">
  <properties>
   <property name="name" value="rubble"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="221">
  <properties>
   <property name="name" value="rock_grass"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="223">
  <properties>
   <property name="name" value="woodpile"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="225">
  <properties>
   <property name="name" value="campfire"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="226">
  <properties>
   <property name="name" value="picnic_table_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="227">
  <properties>
   <property name="name" value="picnic_table_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="228">
  <properties>
   <property name="name" value="sign_post"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="229">
  <properties>
   <property name="name" value="thicket_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="230">
  <properties>
   <property name="name" value="thicket"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="231">
  <properties>
   <property name="name" value="thicket_edge_south"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="232">
  <properties>
   <property name="name" value="blood_sidewalk"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="233">
  <properties>
   <property name="name" value="blood_asphalt"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="234">
  <properties>
   <property name="name" value="blood_grass"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="235">
  <properties>
   <property name="name" value="blood_lab"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="236">
  <properties>
   <property name="name" value="thicket_edge_north"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="237">
  <properties>
   <property name="name" value="thicket_edge_west"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="238">
  <properties>
   <property name="name" value="thicket_edge_east"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="239">
  <properties>
   <property name="name" value="thicket_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="240">
  <properties>
   <property name="name" value="crown_green_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="241">
  <properties>
   <property name="name" value="crown_green_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="242">
  <properties>
   <property name="name" value="crown_green_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="243">
  <properties>
   <property name="name" value="crown_green_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="244">
  <properties>
   <property name="name" value="crown_green_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="245">
  <properties>
   <property name="name" value="crown_green_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="246">
  <properties>
   <property name="name" value="crown_green_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="247">
  <properties>
   <property name="name" value="crown_green_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="248">
  <properties>
   <property name="name" value="crown_green_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="250">
  <properties>
   <property name="name" value="crown_pine_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="252">
  <properties>
   <property name="name" value="crown_pine_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="253">
  <properties>
   <property name="name" value="crown_pine_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="254">
  <properties>
   <property name="name" value="crown_pine_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="255">
  <properties>
   <property name="name" value="crown_pine_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="256">
  <properties>
   <property name="name" value="crown_pine_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="257">
  <properties>
   <property name="name" value="crown_pine_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="258">
  <properties>
   <property name="name" value="roof_red_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="259">
  <properties>
   <property name="name" value="roof_red_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="260">
  <properties>
   <property name="name" value="roof_red_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="261">
  <properties>
   <property name="name" value="roof_red_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="262">
  <properties>
   <property name="name" value="roof_red_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="263">
  <properties>
   <property name="name" value="roof_red_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="264">
  <properties>
   <property name="name" value="roof_red_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="265">
  <properties>
   <property name="name" value="roof_red_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="266">
  <properties>
   <property name="name" value="roof_red_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="267">
  <properties>
   <property name="name" value="roof_grey_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="268">
  <properties>
   <property name="name" value="roof_grey_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="269">
  <properties>
   <property name="name" value="roof_grey_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="270">
  <properties>
   <property name="name" value="roof_grey_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="271">
  <properties>
   <property name="name" value="roof_grey_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="272">
  <properties>
   <property name="name" value="roof_grey_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="273">
  <properties>
   <property name="name" value="roof_grey_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="274">
  <properties>
   <property name="name" value="roof_grey_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="275">
  <properties>
   <property name="name" value="roof_grey_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="276">
  <properties>
   <property name="name" value="roof_slate_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="277">
  <properties>
   <property name="name" value="roof_slate_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="278">
  <properties>
   <property name="name" value="roof_slate_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="279">
  <properties>
   <property name="name" value="roof_slate_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="280">
  <properties>
   <property name="name" value="roof_slate_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="281">
  <properties>
   <property name="name" value="roof_slate_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="282">
  <properties>
   <property name="name" value="roof_slate_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="283">
  <properties>
   <property name="name" value="roof_slate_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="284">
  <properties>
   <property name="name" value="roof_slate_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="285">
  <properties>
   <property name="name" value="roof_wood_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="286">
  <properties>
   <property name="name" value="roof_wood_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="287">
  <properties>
   <property name="name" value="roof_wood_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="288">
  <properties>
   <property name="name" value="roof_wood_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="289">
  <properties>
   <property name="name" value="roof_wood_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="290">
  <properties>
   <property name="name" value="roof_wood_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="291">
  <properties>
   <property name="name" value="roof_wood_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="292">
  <properties>
   <property name="name" value="roof_wood_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="293">
  <properties>
   <property name="name" value="roof_wood_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="294">
  <properties>
   <property name="name" value="lamp_pole"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="295">
  <properties>
   <property name="name" value="lamp_head"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="296">
  <properties>
   <property name="name" value="traffic_light"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="297">
  <properties>
   <property name="name" value="pole"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="298">
  <properties>
   <property name="name" value="chimney"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="299">
  <properties>
   <property name="name" value="ac_unit"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="300">
  <properties>
   <property name="name" value="skylight"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="301">
  <properties>
   <property name="name" value="roof_vent"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="302">
  <properties>
   <property name="name" value="water_tank"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="303">
  <properties>
   <property name="name" value="awning_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="304">
  <properties>
   <property name="name" value="awning_m"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="305">
  <properties>
   <property name="name" value="awning_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="306">
  <properties>
   <property name="name" value="shop_sign"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="307">
  <properties>
   <property name="name" value="ceiling_lamp"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="308">
  <properties>
   <property name="name" value="plant_leaves"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="309">
  <properties>
   <property name="name" value="pipe_h"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="310">
  <properties>
   <property name="name" value="pipe_v"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="311">
  <properties>
   <property name="name" value="pipe_h_red"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="312">
  <properties>
   <property name="name" value="lab_lamp"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="313">
  <properties>
   <property name="name" value="lair_pipe"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="314">
  <properties>
   <property name="name" value="chains"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="315">
  <properties>
   <property name="name" value="green_lamp"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="316">
  <properties>
   <property name="name" value="cables_overhead"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="317">
  <properties>
   <property name="name" value="capsule_top_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="318">
  <properties>
   <property name="name" value="capsule_top_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="319">
  <properties>
   <property name="name" value="doormat"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="320">
  <properties>
   <property name="name" value="crown_autumn_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="321">
  <properties>
   <property name="name" value="crown_autumn_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="322">
  <properties>
   <property name="name" value="crown_autumn_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="323">
  <properties>
   <property name="name" value="crown_autumn_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="324">
  <properties>
   <property name="name" value="crown_autumn_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="325">
  <properties>
   <property name="name" value="crown_autumn_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="326">
  <properties>
   <property name="name" value="crown_autumn_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="327">
  <properties>
   <property name="name" value="crown_autumn_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="328">
  <properties>
   <property name="name" value="crown_autumn_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="329">
  <properties>
   <property name="name" value="roof_teal_tl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="330">
  <properties>
   <property name="name" value="roof_teal_t"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="331">
  <properties>
   <property name="name" value="roof_teal_tr"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="332">
  <properties>
   <property name="name" value="roof_teal_l"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="333">
  <properties>
   <property name="name" value="roof_teal_c"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="334">
  <properties>
   <property name="name" value="roof_teal_r"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="335">
  <properties>
   <property name="name" value="roof_teal_bl"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="336">
  <properties>
   <property name="name" value="roof_teal_b"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="337">
  <properties>
   <property name="name" value="roof_teal_br"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="347">
  <properties>
   <property name="name" value="crown_small"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="348">
  <properties>
   <property name="name" value="server_top"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="349">
  <properties>
   <property name="name" value="street_sign"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="350">
  <properties>
   <property name="name" value="banner_quarantine"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="351">
  <properties>
   <property name="name" value="hedge_top"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="352">
  <properties>
   <property name="name" value="bush_top"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="353">
  <properties>
   <property name="name" value="thicket_rim"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="overlay"/>
  </properties>
 </tile>
 <tile id="366">
  <properties>
   <property name="name" value="exit_jamb_left"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="367">
  <properties>
   <property name="name" value="exit_door"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
   <property name="exit" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="368">
  <properties>
   <property name="name" value="exit_jamb_right"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="394">
  <properties>
   <property name="name" value="concrete"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="400">
  <properties>
   <property name="name" value="lair_floor"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="401">
  <properties>
   <property name="name" value="lair_grate_glow"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
  </properties>
 </tile>
 <tile id="403">
  <properties>
   <property name="name" value="glass_wall"/>
   <property name="walkable" type="bool" value="false"/>
   <property name="layer" value="ground"/>
   <property name="shot_passes" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="434">
  <properties>
   <property name="name" value="exit_pad_lab"/>
   <property name="walkable" type="bool" value="true"/>
   <property name="layer" value="overlay"/>
   <property name="exit" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
