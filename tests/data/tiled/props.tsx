<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="props" tilewidth="32" tileheight="64" tilecount="2" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="32" height="32" source="crate.png"/>
  <objectgroup draworder="index" id="2"><object id="1" x="0" y="0" width="32" height="32"/></objectgroup>
 </tile>
 <tile id="1">
  <image width="32" height="64" source="pillar.png"/>
  <objectgroup draworder="index" id="2"><object id="1" x="0" y="0" width="32" height="64"/></objectgroup>
 </tile>
</tileset>
