import QtQuick
import Velkin.Onboarding

// What stands for the video's picture where no video plays: a grey fall
// from top to bottom.
Rectangle {
    radius: TourStyle.videoRadius
    gradient: Gradient {
        GradientStop { position: 0; color: TourStyle.videoStillTop }
        GradientStop { position: 1; color: TourStyle.videoStillBottom }
    }
}
