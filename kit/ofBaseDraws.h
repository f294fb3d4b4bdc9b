#pragma once

// Something that can be drawn into a rectangle of the current coordinates.
class ofBaseDraws {
public:
    virtual ~ofBaseDraws() = default;
    virtual void draw(float x, float y, float width, float height) const = 0;
    // At its own size.
    virtual void draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }
    virtual float getWidth() const = 0;
    virtual float getHeight() const = 0;
};
