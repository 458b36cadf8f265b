<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="road" tilewidth="32" tileheight="32" tilecount="34" columns="17">
 <image source="../images/tiles_road.png" trans="00ff00" width="544" height="64"/>
 <tile id="0">
  <properties>
   <property name="name" value="road"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="road_lane_mark"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="wall_base"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="wall_base_post"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="fence_top"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="fence_sign"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="wall"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="road_manhole"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="road_crack"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="post_fence"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="post_wall"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="lamp_heads"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="skyline_top"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="name" value="skyline_bottom"/>
  </properties>
 </tile>
</tileset>
