package pexal;

/** An error of a call: a bad argument or a failure below the API. */
public class TOVRAApiException extends RuntimeException
{
  private static final long serialVersionUID = 1L;

  public TOVRAApiException(String message)
  {
    super(message);
  }
}
