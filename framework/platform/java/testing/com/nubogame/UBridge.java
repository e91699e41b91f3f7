package com.nubogame;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A stand-in for the native bridge class, for tests on a desktop JVM. Every
 * static method records its call as text such as RequestBuy("gold1", "Gold",
 * 6.0, true); methods with a result answer what the test scripted with
 * answer() (or throw after fail()), and a call can be scripted to send reply
 * messages to the game at once, as the native side does.
 */
public final class UBridge {
  private UBridge() {}

  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, String> answers = new HashMap<>();
  private static final Map<String, List<String[]>> replies = new HashMap<>();
  private static final Map<String, String> failures = new HashMap<>();
  private static boolean withActivity = true;

  // --- Test controls ---------------------------------------------------------

  public static synchronized void reset() {
    calls.clear();
    answers.clear();
    replies.clear();
    failures.clear();
    withActivity = true;
    TestActivity.calls.clear();
  }

  /** Calls recorded since the last take, oldest first. */
  public static synchronized String[] takeCalls() {
    String[] out = calls.toArray(new String[0]);
    calls.clear();
    return out;
  }

  /** What a method with a result answers; null for a String method answers null. */
  public static synchronized void answer(String method, String value) {
    answers.put(method, value);
  }

  /** The method throws instead of answering. */
  public static synchronized void fail(String method, String message) {
    failures.put(method, message);
  }

  /** After a call of method, sends the reply replyMethod(argument) to the game. */
  public static synchronized void replyOn(String method, String replyMethod, String argument) {
    replies.computeIfAbsent(method, k -> new ArrayList<>()).add(new String[] {replyMethod, argument});
  }

  public static synchronized void noActivity() {
    withActivity = false;
  }

  /** Sends a reply now, as the native side would on its own. */
  public static void reply(String method, String argument) {
    HostMessage.send("__nuboapplication__", method, argument);
  }

  /** Sends a reply from another Java thread and waits until it was handed over. */
  public static void replyFromThread(String method, String argument) throws InterruptedException {
    Thread thread = new Thread(() -> reply(method, argument));
    thread.start();
    thread.join();
  }

  // --- Recording ---------------------------------------------------------------

  private static String text(Object value) {
    if (value == null) return "null";
    if (value instanceof String) return "\"" + value + "\"";
    return String.valueOf(value);
  }

  private static void record(String method, Object... args) {
    List<String[]> toSend;
    String failure;
    synchronized (UBridge.class) {
      StringBuilder line = new StringBuilder(method).append('(');
      for (int i = 0; i < args.length; ++i) {
        if (i > 0) line.append(", ");
        line.append(text(args[i]));
      }
      calls.add(line.append(')').toString());
      toSend = replies.getOrDefault(method, new ArrayList<>());
      failure = failures.get(method);
    }
    if (failure != null) throw new IllegalStateException(failure);
    for (String[] r : toSend) reply(r[0], r[1]);
  }

  private static synchronized String answerText(String method, String fallback) {
    return answers.containsKey(method) ? answers.get(method) : fallback;
  }

  private static boolean answerBool(String method) {
    return Boolean.parseBoolean(answerText(method, "false"));
  }

  // --- The bridge ----------------------------------------------------------------

  public static Object GetAppActivity() {
    record("GetAppActivity");
    return withActivity ? new TestActivity() : null;
  }

  public static String GetChannel() {
    record("GetChannel");
    return answerText("GetChannel", "none");
  }

  public static void SyncNetIapProducts(String ids) { record("SyncNetIapProducts", ids); }

  public static void RequestBuy(String productId, String title, float priceAmount, boolean consumable) {
    record("RequestBuy", productId, title, priceAmount, consumable);
  }

  public static void RequestRestore() { record("RequestRestore"); }

  public static void RequestConsume(String orderId) { record("RequestConsume", orderId); }

  public static void ShowAdDebugger() { record("ShowAdDebugger"); }

  public static void ShowBanner(boolean isTop, String tag) { record("ShowBanner", isTop, tag); }

  public static void HideBanner() { record("HideBanner"); }

  public static void SetBannerVisible(boolean visible) { record("SetBannerVisible", visible); }

  public static void ShowInterstitialAdForTag(String tag) { record("ShowInterstitialAdForTag", tag); }

  public static boolean IsInterstitialAdAvailableForTag(String tag) {
    record("IsInterstitialAdAvailableForTag", tag);
    return answerBool("IsInterstitialAdAvailableForTag");
  }

  public static void ShowIncentivizedAdForTag(String tag) { record("ShowIncentivizedAdForTag", tag); }

  public static boolean IsIncentivizedAdAvailableForTag(String tag) {
    record("IsIncentivizedAdAvailableForTag", tag);
    return answerBool("IsIncentivizedAdAvailableForTag");
  }

  public static boolean IsNativeAdReady() {
    record("IsNativeAdReady");
    return answerBool("IsNativeAdReady");
  }

  public static void ShowNativeAd(String tag, int pixelY) { record("ShowNativeAd", tag, pixelY); }

  public static void HideNativeAd() { record("HideNativeAd"); }

  public static void QuitApp() { record("QuitApp"); }

  public static void RateByUrl() { record("RateByUrl"); }

  public static void TapticImpactLight() { record("TapticImpactLight"); }

  public static void TapticImpactMedium() { record("TapticImpactMedium"); }

  public static void TapticImpactHeavy() { record("TapticImpactHeavy"); }

  public static void Share(String text, String imagePath) { record("Share", text, imagePath); }

  public static void AnalyticsCustom(String eventName, String params) {
    record("AnalyticsCustom", eventName, params);
  }

  public static void AnalyticsCustomSingleParam(String eventName, String parameter) {
    record("AnalyticsCustomSingleParam", eventName, parameter);
  }

  public static void AnalyticsCustomWithEventToken(String eventName, String eventToken) {
    record("AnalyticsCustomWithEventToken", eventName, eventToken);
  }

  public static void SendEmail(String subject, String recipients, String emailBody) {
    record("SendEmail", subject, recipients, emailBody);
  }

  public static void SetKeyValue2NativeCode(String key, String value) {
    record("SetKeyValue2NativeCode", key, value);
  }

  public static String GetKeyValueFromNativeCode(String key) {
    record("GetKeyValueFromNativeCode", key);
    return answerText("GetKeyValueFromNativeCode", null);
  }

  public static String GetTag() {
    record("GetTag");
    return answerText("GetTag", "");
  }

  public static String GetUDID() {
    record("GetUDID");
    return answerText("GetUDID", "");
  }

  public static String GetDeviceInformation() {
    record("GetDeviceInformation");
    return answerText("GetDeviceInformation", "{}");
  }

  /** The device's language tag, as Locale.getDefault().toLanguageTag() gives it. */
  public static String GetSystemLanguage() {
    record("GetSystemLanguage");
    return answerText("GetSystemLanguage", "en-US");
  }

  public static boolean IsDebug() {
    record("IsDebug");
    return answerBool("IsDebug");
  }

  public static void Login() { record("Login"); }

  public static boolean IsLeaderboardSupported() {
    record("IsLeaderboardSupported");
    return answerBool("IsLeaderboardSupported");
  }

  public static void ReportScoreToLeaderboard(long score, String boardId) {
    record("ReportScoreToLeaderboard", score, boardId);
  }

  public static void ShowLeaderboard() { record("ShowLeaderboard"); }

  public static void WritePasteboard(String text) { record("WritePasteboard", text); }

  public static void Withdraw(int way, int amount) { record("Withdraw", way, amount); }

  public static void SaveAppIcon2Png(String filepath) { record("SaveAppIcon2Png", filepath); }

  public static void InstallApk(String filePath) { record("InstallApk", filePath); }
}
