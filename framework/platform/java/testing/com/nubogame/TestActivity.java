package com.nubogame;

import java.util.ArrayList;
import java.util.List;

/** The activity object the test bridge hands out; records its method calls. */
public final class TestActivity {
  static final List<String> calls = new ArrayList<>();

  public static synchronized String[] takeCalls() {
    String[] out = calls.toArray(new String[0]);
    calls.clear();
    return out;
  }

  private static synchronized void record(String call) {
    calls.add(call);
  }

  public void JumpLeisureSubject() { record("JumpLeisureSubject()"); }

  public int Add(int a, int b) {
    record("Add(" + a + ", " + b + ")");
    return a + b;
  }

  public String Greet(String name, boolean loud) {
    record("Greet(\"" + name + "\", " + loud + ")");
    String text = "hello " + name;
    return loud ? text.toUpperCase() : text;
  }

  public long Twice(long value) {
    record("Twice(" + value + ")");
    return value * 2;
  }

  public float Half(float value) {
    record("Half(" + value + ")");
    return value / 2;
  }

  public boolean Broken() {
    record("Broken()");
    throw new IllegalStateException("activity failure");
  }
}
