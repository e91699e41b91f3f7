package com.nubogame;

/**
 * The way back from the native side into the game: a reply is a message to a
 * scene object, naming one of its methods and carrying one text argument. It
 * is delivered on the game's main thread at the start of the next frame, and
 * may be sent from any thread. The game registers the native method when it
 * binds the bridge class.
 */
public final class HostMessage {
  private HostMessage() {}

  public static native void send(String objectName, String methodName, String argument);
}
