#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tiled/TiledMap.hpp"

// Draws the tiles of one Tiled layer (its cells, or tile objects, or an image layer's picture)
// from the tilesets' images, flips and parallax included. Tiles are placed once in world units;
// the images are read when first drawn. Only what the camera sees is drawn.
class TileLayerRenderer final : public Renderable {
public:
    struct Quad {
        Vec2 corner[4];  // world: top-left, top-right, bottom-right, bottom-left of the picture
        int image = 0;   // into images()
        SDL_FRect uv{0, 0, 1, 1};  // pixels of the image until first drawn, then 0..1
        uint32_t flips = 0;        // TiledGid flip bits
        bool axisAligned = true;
    };

    // The visible cells of a tile layer. False with `error` for a tile whose tileset has no
    // picture of it.
    bool AddLayer(const TiledMap& map, const TiledLayer& layer, std::string& error);
    // A tile object (its rotation kept).
    bool AddTileObject(const TiledMap& map, const TiledObject& o, std::string& error);
    // An image layer's picture at its offset.
    void AddImage(const TiledMap& map, const TiledLayer& layer, int width, int height);

    float parallaxX = 1, parallaxY = 1;
    float opacity = 1;
    size_t quadCount() const { return quads_.size(); }
    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<std::string>& images() const { return paths_; }

    void Draw(const WorldView& view) override;
    bool Bounds(Vec2& min, Vec2& max) const override;

private:
    int ImageIndex(const std::string& path);
    bool AddTile(const TiledMap& map, uint32_t gid, Vec2 topLeftPx, float widthPx, float heightPx, float rotation,
                 std::string& error, const std::string& where);
    Texture* TextureOf(int image, Renderer& r);

    std::vector<Quad> quads_;
    std::vector<std::string> paths_;
    std::vector<TextureHandle> textures_;
    std::vector<bool> tried_;
    std::vector<Vec2> imageSizes_;
    Vec2 lo_, hi_;
    bool any_ = false;
};
